/*
 * Tests the command dispatcher in two ways. A table of test-only commands, built with make_command
 * and called through call_command_from, checks how named arguments are read from a JSON object and
 * how they are refused, with messages naming the key and the command. The app's own table, called
 * through call_command, checks exact name matching, vault_status and the 256-level depth bound on
 * argument values. Other cases check that two calls run at the same time. They also check that an
 * exception escaping a handler is answered as a "task N panicked" error, and that failing blocking
 * work poisons only the state lock it held.
 */
#include "runtime/dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <stdexcept>

#include "runtime/runtime.h"
#include "support/argument_positions.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using ::testing::MatchesRegex;
using testing::call_command;
using testing::call_command_from;
using testing::TempDir;
using testing::TestApp;
using nlohmann::json;

// Commands of the test's own, one per kind of argument the table uses; each
// answers what it was given.
Answer echo_text(CommandContext&, std::string password) { return password; }
// Each echo returns its argument, so the answer shows how the dispatcher read it.
Answer echo_texts(CommandContext&, std::vector<std::string> symbols) { return symbols; }
Answer echo_bytes(CommandContext&, std::vector<std::uint8_t> bytes) { return bytes; }
Answer echo_value(CommandContext&, json params) { return params; }
Answer echo_pair(CommandContext&, std::string recovery_key, std::string new_password) {
  // An ordered array keeps the answer in argument order.
  return nlohmann::ordered_json::array({recovery_key, new_password});
}

// Each caller waits until the other has arrived: both answer only when the
// dispatcher runs them at the same time. The wait has a generous bound so a
// serialising dispatcher fails the test instead of hanging it.
struct Rendezvous {
  // Shared by every meet call; the test resets count before each use.
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;
} rendezvous;

// Counts itself and wakes any waiter, then waits up to 60 seconds for a second caller. wait_for
// with a predicate answers that predicate's value, so the result is true only when both callers
// arrived.
Answer meet(CommandContext&) {
  std::unique_lock lock(rendezvous.mutex);
  ++rendezvous.count;
  rendezvous.arrived.notify_all();
  return rendezvous.arrived.wait_for(lock, std::chrono::seconds(60), [] { return rendezvous.count >= 2; });
}

// Blocking work that fails while it holds the refresh-token lock.
Answer fail_in_blocking_work(CommandContext& context, std::string kind) {
  // The lambda takes the refresh-token lock and throws while still holding it. "error" throws an
  // exception with a message; any other kind throws an int, which is not a std::exception.
  return run_blocking([&context, kind]() -> Answer {
    // Never read; it exists only to hold the lock while the throw happens.
    auto held = context.state.pending_refresh_token.lock();
    if (kind == "error") throw std::runtime_error("disk on fire");
    throw 42;
  });
}

// The same failure while holding the database lock.
Answer fail_in_blocking_work_on_db(CommandContext& context) {
  return run_blocking([&context]() -> Answer {
    auto held = context.state.db.lock();
    throw std::runtime_error("broken while unlocked");
  });
}

// Throws in the handler itself, outside run_blocking.
Answer fail_outside_blocking_work(CommandContext&) { throw std::logic_error("handler fault"); }

Answer read_refresh_token(CommandContext& context) {
  // The lock fails once it is poisoned, and that error is passed on; otherwise the stored token is
  // answered, or "none" when there isn't one.
  auto token = context.state.pending_refresh_token.lock();
  if (!token) return std::unexpected(token.error());
  return (*token)->value_or("none");
}

// Built once. Keys are listed in parameter order, and the error names the first problem found in
// that order.
const std::vector<Command>& test_commands() {
  static const std::vector<Command> table = {
      make_command("test_text", {"password"}, echo_text),
      make_command("test_texts", {"symbols"}, echo_texts),
      make_command("test_bytes", {"bytes"}, echo_bytes),
      make_command("test_value", {"params"}, echo_value),
      make_command("test_pair", {"recoveryKey", "newPassword"}, echo_pair),
      make_command("test_meet", {}, meet),
      make_command("test_blocking_failure", {"kind"}, fail_in_blocking_work),
      make_command("test_blocking_failure_on_db", {}, fail_in_blocking_work_on_db),
      make_command("test_handler_failure", {}, fail_outside_blocking_work),
      make_command("test_read_refresh_token", {}, read_refresh_token),
  };
  return table;
}

class DispatchTest : public ::testing::Test {
 protected:
  testing::Reply call(std::string_view name, json args = json::object()) {
    // Runs a command from the test table against this fixture's app.
    return call_command_from(test_commands(), test_.app, name, std::move(args));
  }

  TempDir dir_;
  // Declared after dir_, since it is built on that folder.
  TestApp test_{dir_.path()};
};

TEST_F(DispatchTest, VaultStatusBeforeAnyLedgerExists) {
  auto answer = call_command(test_.app, "vault_status");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  // Compares the dumped text, so the key order exists, unlocked, data_dir matters too.
  EXPECT_EQ(answer->dump(),
            nlohmann::ordered_json({{"exists", false}, {"unlocked", false}, {"data_dir", dir_.path().string()}})
                .dump());
}

TEST_F(DispatchTest, NamesMatchExactly) {
  // Names that differ in case, have spaces, are prefixes or are empty are all refused with the
  // same message.
  for (std::string_view name : {"Vault_Status", "VAULT_STATUS", "vault_status ", " vault_status", "vault", ""}) {
    auto answer = call_command(test_.app, name);
    ASSERT_FALSE(answer.has_value()) << name;
    EXPECT_EQ(answer.error(), "Command " + std::string(name) + " not found");
  }
  for (std::string_view name : {"Test_Text", "TEST_TEXT", "test_text_", "testtext"}) {
    auto answer = call(name, {{"password", "p"}});
    ASSERT_FALSE(answer.has_value()) << name;
    EXPECT_EQ(answer.error(), "Command " + std::string(name) + " not found");
  }
}

struct ArgumentCase {
  const char* name;
  const char* command;
  json args;
  std::string answer;  // the answer's JSON text, or the error text
};

class ArgumentTest : public DispatchTest, public ::testing::WithParamInterface<ArgumentCase> {};

// Compares either the answer's JSON text or the error text against the table.
TEST_P(ArgumentTest, ArgumentsAreReadOrRefused) {
  const ArgumentCase& c = GetParam();
  auto answer = call(c.command, c.args);
  EXPECT_EQ(answer.has_value() ? answer->dump() : answer.error(), c.answer);
}

// Extra keys are ignored, and key lookup is case-sensitive. Arguments that aren't an object count
// as a missing key. Bytes are an array of integers from 0 to 255 or JSON binary, and the error
// gives the index of the first bad byte. Checking stops at the first problem in table order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentTest,
    ::testing::Values(
        ArgumentCase{"text", "test_text", {{"password", "s3cret"}}, R"("s3cret")"},
        ArgumentCase{"extra_keys_ignored", "test_text", {{"password", "p"}, {"extra", 1}, {"Password", 2}}, R"("p")"},
        ArgumentCase{"missing_key", "test_text", json::object(),
                     "invalid args `password` for command `test_text`: command test_text missing required key "
                     "password"},
        ArgumentCase{"key_differs_in_case", "test_text", {{"Password", "p"}},
                     "invalid args `password` for command `test_text`: command test_text missing required key "
                     "password"},
        ArgumentCase{"arguments_not_an_object", "test_text", json::array({"p"}),
                     "invalid args `password` for command `test_text`: command test_text missing required key "
                     "password"},
        ArgumentCase{"text_given_a_number", "test_text", {{"password", 7}},
                     "invalid args `password` for command `test_text`: type must be string, but is number"},
        ArgumentCase{"text_given_null", "test_text", {{"password", nullptr}},
                     "invalid args `password` for command `test_text`: type must be string, but is null"},
        ArgumentCase{"texts", "test_texts", {{"symbols", {"INFY.NS", "TCS.NS"}}}, R"(["INFY.NS","TCS.NS"])"},
        ArgumentCase{"texts_given_a_text", "test_texts", {{"symbols", "INFY.NS"}},
                     "invalid args `symbols` for command `test_texts`: type must be array, but is string"},
        ArgumentCase{"texts_with_a_number", "test_texts", {{"symbols", {"INFY.NS", 5}}},
                     "invalid args `symbols` for command `test_texts`: type must be string, but is number"},
        ArgumentCase{"bytes", "test_bytes", {{"bytes", {0, 80, 255}}}, "[0,80,255]"},
        ArgumentCase{"bytes_read_by_the_bridge", "test_bytes", {{"bytes", json::binary({0, 80, 255})}}, "[0,80,255]"},
        ArgumentCase{"bytes_empty", "test_bytes", {{"bytes", json::array()}}, "[]"},
        ArgumentCase{"byte_too_large", "test_bytes", {{"bytes", {1, 300}}},
                     "invalid args `bytes` for command `test_bytes`: byte 1 must be an integer from 0 to 255, but "
                     "is 300"},
        ArgumentCase{"byte_negative", "test_bytes", {{"bytes", {-1}}},
                     "invalid args `bytes` for command `test_bytes`: byte 0 must be an integer from 0 to 255, but "
                     "is -1"},
        ArgumentCase{"byte_fraction", "test_bytes", {{"bytes", {1.5}}},
                     "invalid args `bytes` for command `test_bytes`: byte 0 must be an integer from 0 to 255, but "
                     "is 1.5"},
        ArgumentCase{"byte_boolean", "test_bytes", {{"bytes", {true}}},
                     "invalid args `bytes` for command `test_bytes`: byte 0 must be an integer from 0 to 255, but "
                     "is true"},
        ArgumentCase{"bytes_given_an_object", "test_bytes", {{"bytes", {{"0", 1}}}},
                     "invalid args `bytes` for command `test_bytes`: type must be array, but is object"},
        ArgumentCase{"any_value", "test_value", {{"params", {1, "a", nullptr, {{"k", false}}}}},
                     R"([1,"a",null,{"k":false}])"},
        ArgumentCase{"any_value_null", "test_value", {{"params", nullptr}}, "null"},
        ArgumentCase{"two_keys", "test_pair", {{"recoveryKey", "K"}, {"newPassword", "N"}}, R"(["K","N"])"},
        ArgumentCase{"first_missing_key_in_table_order", "test_pair", json::object(),
                     "invalid args `recoveryKey` for command `test_pair`: command test_pair missing required key "
                     "recoveryKey"},
        ArgumentCase{"second_key_wrong", "test_pair", {{"recoveryKey", "K"}, {"newPassword", false}},
                     "invalid args `newPassword` for command `test_pair`: type must be string, but is boolean"},
        ArgumentCase{"first_wrong_before_second_missing", "test_pair", {{"recoveryKey", 1}},
                     "invalid args `recoveryKey` for command `test_pair`: type must be string, but is number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, TwoCallsRunAtTheSameTimeAndBothAnswer) {
  // rendezvous is global, so its count is reset before the two calls start.
  rendezvous.count = 0;
  // std::launch::async puts each call on its own thread, so the two can overlap.
  auto first = std::async(std::launch::async, [&] { return call("test_meet"); });
  auto second = std::async(std::launch::async, [&] { return call("test_meet"); });
  for (auto* answer : {&first, &second}) {
    auto result = answer->get();
    ASSERT_TRUE(result.has_value()) << result.error();
    // false would mean the 60-second wait ran out before the second caller arrived.
    EXPECT_EQ(*result, true) << "the calls did not overlap";
  }
}

struct FailureCase {
  const char* name;
  const char* command;
  json args;
  const char* answer_pattern;
};

class FailureTest : public DispatchTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, EscapedExceptionIsAnsweredOnce) {
  auto answer = call(GetParam().command, GetParam().args);
  ASSERT_FALSE(answer.has_value()) << answer->dump();
  // The task number varies. The message appears only for a thrown exception; a thrown int gives a
  // bare "panicked".
  EXPECT_THAT(answer.error(), MatchesRegex(GetParam().answer_pattern));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailureTest,
    ::testing::Values(FailureCase{"blocking_error_with_message", "test_blocking_failure", {{"kind", "error"}},
                                  R"(task [0-9]+ panicked with message "disk on fire")"},
                      FailureCase{"blocking_throw_of_a_non_exception", "test_blocking_failure", {{"kind", "int"}},
                                  "task [0-9]+ panicked"},
                      FailureCase{"handler_fault_outside_blocking_work", "test_handler_failure", json::object(),
                                  R"(task [0-9]+ panicked with message "handler fault")"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first read answers "none". The failure then poisons the refresh-token lock, and two later
// reads show it stays poisoned, while the key lock is untouched.
TEST_F(DispatchTest, FailedBlockingWorkPoisonsTheLockItHeld) {
  ASSERT_EQ(call("test_read_refresh_token"), testing::Reply("none"));
  ASSERT_FALSE(call("test_blocking_failure", {{"kind", "error"}}).has_value());
  for (int later = 0; later < 2; ++later) {
    EXPECT_EQ(call("test_read_refresh_token"), testing::Reply(std::unexpected(std::string("state poisoned"))));
  }
  auto other_field = test_.app.state().key.lock();
  EXPECT_TRUE(other_field.has_value()) << "only the lock that was held is poisoned";
}

// vault_status reports locked instead of failing when the database lock is poisoned.
TEST_F(DispatchTest, VaultStatusCountsAPoisonedDatabaseLockAsLocked) {
  ASSERT_FALSE(call("test_blocking_failure_on_db").has_value());
  auto answer = call_command(test_.app, "vault_status");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ((*answer)["unlocked"], false);
}

class DeepArgumentValue : public ::testing::TestWithParam<testing::ArgumentPosition> {};

// Arguments handed in as values (not through the bridge's text) are bounded
// too, before any reader copies them; the dispatcher keeps answering.
TEST_P(DeepArgumentValue, IsRefusedBeforeTheCommandRuns) {
  const testing::ArgumentPosition& position = GetParam();
  TempDir dir;
  TestApp test(dir.path());
  // Starts from the position's other arguments and puts a 100,000-deep array at its key; each case
  // uses its own folder and app.
  json args = position.args;
  args[position.key] = testing::nested_array(100'000);
  auto answer = call_command(test.app, position.command, std::move(args));
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(),
            "invalid args `" + position.key + "` for command `" + position.command + "`: nested deeper than 256 levels");
  // The dispatcher still answers afterwards.
  EXPECT_TRUE(call_command(test.app, "vault_status").has_value());
}

// Each case is named after its command and key.
INSTANTIATE_TEST_SUITE_P(EveryPosition, DeepArgumentValue, ::testing::ValuesIn(testing::argument_positions()),
                         [](const auto& info) { return info.param.command + "_" + info.param.key; });

// The depth is also checked inside an element of a db_batch statement's params, and the error
// names the outer key, statements.
TEST(DeepArgumentValue, ABoundParameterInsideAStatementIsRefused) {
  TempDir dir;
  TestApp test(dir.path());
  json statement = {{"sql", "SELECT ?"}};
  statement["params"] = json::array();
  statement["params"].push_back(testing::nested_array(100'000));
  json statements = json::array();
  statements.push_back(std::move(statement));
  auto answer = call_command(test.app, "db_batch", {{"statements", std::move(statements)}});
  ASSERT_FALSE(answer.has_value());
  EXPECT_EQ(answer.error(), "invalid args `statements` for command `db_batch`: nested deeper than 256 levels");
}

}  // namespace
}  // namespace corvane
