/*
 * Builds a ledger in the fixture's TestApp, either through the dispatched vault_create or, for
 * Kdf::kCheap, by calling create_vault_with_kdf directly with tiny Argon2 parameters, and keeps
 * the recovery key that either path answers. execute and query send db_execute and db_query
 * through the dispatcher and turn any failed reply into an exception.
 */
#include "support/ledger_fixture.h"

#include <stdexcept>

#include "support/dispatch.h"
#include "vault/vault_commands.h"

namespace corvane::testing {

namespace {
// Argon2's smallest accepted parameters: derivations take microseconds.
constexpr KdfParams kCheapKdf{8, 1, 1};

// Re-parses the reply's dump into nlohmann::json; the exception text starts with `what`, which is
// the command name or the SQL.
nlohmann::json answer_or_throw(testing::Reply answer, std::string_view what) {
  if (!answer) throw std::runtime_error(std::string(what) + " failed: " + answer.error());
  return nlohmann::json::parse(answer->dump());
}
}  // namespace

LedgerFixture::LedgerFixture(Kdf kdf) {
  testing::Reply created;
  if (kdf == Kdf::kNewVault) {
    created = call_command(test_.app, "vault_create", {{"password", kPassword}});
  } else {
    CommandContext context{test_.app.state(), test_.app.platform()};
    created = testing::reply_of(create_vault_with_kdf(context, kPassword, kCheapKdf));
  }
  recovery_key_ = answer_or_throw(std::move(created), "vault_create").get<std::string>();
}

void LedgerFixture::execute(std::string_view sql, nlohmann::json params) {
  answer_or_throw(call_command(test_.app, "db_execute", {{"sql", sql}, {"params", std::move(params)}}), sql);
}

nlohmann::json LedgerFixture::query(std::string_view sql, nlohmann::json params) {
  return answer_or_throw(call_command(test_.app, "db_query", {{"sql", sql}, {"params", std::move(params)}}), sql);
}

}  // namespace corvane::testing
