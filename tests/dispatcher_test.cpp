#include <gtest/gtest.h>

#include "lib/dispatcher.h"
#include "support/dispatch.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using testing::call_command;
using testing::TempDir;
using testing::TestApp;

TEST(VaultStatus, BeforeAnyLedgerExists) {
  TempDir dir;
  TestApp test(dir.path());
  auto answer = call_command(test.app, "vault_status");
  ASSERT_TRUE(answer.has_value()) << answer.error();
  EXPECT_EQ(answer->dump(), nlohmann::ordered_json({{"exists", false},
                                                     {"unlocked", false},
                                                     {"data_dir", dir.path().string()}})
                                .dump());
}

TEST(Dispatch, NamesMatchExactly) {
  TempDir dir;
  TestApp test(dir.path());
  for (std::string_view name : {"Vault_Status", "VAULT_STATUS", "vault_status ", "nope", ""}) {
    auto answer = call_command(test.app, name);
    ASSERT_FALSE(answer.has_value()) << name;
    EXPECT_EQ(answer.error(), "Command " + std::string(name) + " not found");
  }
}

}  // namespace
}  // namespace corvane
