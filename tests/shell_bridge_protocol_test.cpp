// The bridge's messages: reading the page's calls and writing the answers.
#include <gtest/gtest.h>

#include <variant>

#include "shell/bridge_protocol.h"

namespace corvane {
namespace {

TEST(ReadBridgeRequest, ReadsAnInvoke) {
  auto request = read_bridge_request(R"({"kind":"invoke","cmd":"db_query","args":{"sql":"SELECT 1","params":[]}})");
  ASSERT_TRUE(request) << request.error();
  const auto& call = std::get<InvokeRequest>(*request);
  EXPECT_EQ(call.command, "db_query");
  EXPECT_EQ(call.args, nlohmann::json::parse(R"({"sql":"SELECT 1","params":[]})"));
}

TEST(ReadBridgeRequest, MissingOrNullArgsAreAnEmptyObject) {
  for (const char* text : {R"({"kind":"invoke","cmd":"vault_status"})", R"({"kind":"invoke","cmd":"vault_status","args":null})"}) {
    auto request = read_bridge_request(text);
    ASSERT_TRUE(request) << text;
    EXPECT_EQ(std::get<InvokeRequest>(*request).args, nlohmann::json::object()) << text;
  }
}

TEST(ReadBridgeRequest, ReadsDialogs) {
  auto open = read_bridge_request(R"({"kind":"openDialog","options":{"title":"Pick a statement"}})");
  ASSERT_TRUE(open);
  EXPECT_EQ(std::get<DialogRequest>(*open).kind, DialogKind::open);
  EXPECT_EQ(std::get<DialogRequest>(*open).title, "Pick a statement");
  auto save = read_bridge_request(R"({"kind":"saveDialog"})");
  ASSERT_TRUE(save);
  EXPECT_EQ(std::get<DialogRequest>(*save).kind, DialogKind::save);
}

struct MalformedCase {
  const char* name;
  const char* text;
  const char* error;
};

class MalformedRequest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRequest, AnswersAnError) {
  auto request = read_bridge_request(GetParam().text);
  ASSERT_FALSE(request);
  EXPECT_EQ(request.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedRequest,
    ::testing::Values(MalformedCase{"not_json", "{", "invalid IPC message: not a JSON object"},
                      MalformedCase{"not_an_object", "[1]", "invalid IPC message: not a JSON object"},
                      MalformedCase{"no_kind", R"({"cmd":"x"})", "invalid IPC message: unknown kind \"\""},
                      MalformedCase{"kind_not_text", R"({"kind":3})", "invalid IPC message: unknown kind \"\""},
                      MalformedCase{"unknown_kind", R"({"kind":"eval"})", "invalid IPC message: unknown kind \"eval\""},
                      MalformedCase{"no_command", R"({"kind":"invoke"})", "invalid IPC message: no command name"},
                      MalformedCase{"command_not_text", R"({"kind":"invoke","cmd":7})",
                                    "invalid IPC message: no command name"},
                      MalformedCase{"dialog_options_not_object", R"({"kind":"openDialog","options":"x"})",
                                    "invalid dialog options: not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BridgeReply, WrapsAnswersAndErrors) {
  nlohmann::ordered_json status;
  status["exists"] = false;
  status["unlocked"] = false;
  status["data_dir"] = "/tmp/d";
  EXPECT_EQ(bridge_reply(Answer(status)), R"({"ok":{"exists":false,"unlocked":false,"data_dir":"/tmp/d"}})");
  EXPECT_EQ(bridge_reply(Answer(nullptr)), R"({"ok":null})");
  EXPECT_EQ(bridge_reply(std::unexpected(std::string("Command nope not found"))), R"({"error":"Command nope not found"})");
}

TEST(BridgeReply, InvalidUtf8IsReplacedNotThrown) {
  EXPECT_EQ(bridge_reply(Answer(nlohmann::ordered_json(std::string("a\xff")))), "{\"ok\":\"a\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace corvane
