// The bridge's messages: reading the page's calls and writing the answers.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "shell/bridge_protocol.h"
#include "support/argument_positions.h"

namespace corvane {
namespace {

// An invoke carries its command under "cmd" and its arguments under "args", passed on as parsed
// JSON.
TEST(ReadBridgeRequest, ReadsAnInvoke) {
  auto request = read_bridge_request(R"({"kind":"invoke","cmd":"db_query","args":{"sql":"SELECT 1","params":[]}})");
  ASSERT_TRUE(request) << request.error();
  const auto& call = std::get<InvokeRequest>(*request);
  EXPECT_EQ(call.command, "db_query");
  EXPECT_EQ(call.args, nlohmann::json::parse(R"({"sql":"SELECT 1","params":[]})"));
}

// Absent and null "args" both become an empty object, so commands can look up keys without a null
// check.
TEST(ReadBridgeRequest, MissingOrNullArgsAreAnEmptyObject) {
  for (const char* text : {R"({"kind":"invoke","cmd":"vault_status"})", R"({"kind":"invoke","cmd":"vault_status","args":null})"}) {
    auto request = read_bridge_request(text);
    ASSERT_TRUE(request) << text;
    EXPECT_EQ(std::get<InvokeRequest>(*request).args, nlohmann::json::object()) << text;
  }
}

// "openDialog" and "saveDialog" map to the two DialogKind values; the options object is optional
// and supplies the title.
TEST(ReadBridgeRequest, ReadsDialogs) {
  auto open = read_bridge_request(R"({"kind":"openDialog","options":{"title":"Pick a statement"}})");
  ASSERT_TRUE(open);
  EXPECT_EQ(std::get<DialogRequest>(*open).kind, DialogKind::open);
  EXPECT_EQ(std::get<DialogRequest>(*open).title, "Pick a statement");
  auto save = read_bridge_request(R"({"kind":"saveDialog"})");
  ASSERT_TRUE(save);
  EXPECT_EQ(std::get<DialogRequest>(*save).kind, DialogKind::save);
}

// One message text and the argument key to inspect once it is read.
struct ByteListCase {
  const char* name;
  std::string text;
  std::string key;
  // The argument as read: "bytes:" and the bytes when read as bytes, else the
  // value's JSON, exactly as parse() reads it.
  std::string read_as;
};

class ByteListArgument : public ::testing::TestWithParam<ByteListCase> {};

// A JSON array of integers from 0 to 255 becomes a binary value; such a value is printed as
// "bytes:" then each byte and a comma, so an empty list gives "bytes:", and anything else is
// compared as its JSON dump.
TEST_P(ByteListArgument, IsReadAsBytesOnlyWhenItIsOne) {
  auto request = read_bridge_request(GetParam().text);
  ASSERT_TRUE(request) << request.error();
  const nlohmann::json& value = std::get<InvokeRequest>(*request).args.at(GetParam().key);
  if (value.is_binary()) {
    std::string bytes = "bytes:";
    for (std::uint8_t byte : value.get_binary()) bytes += std::to_string(byte) + ",";
    EXPECT_EQ(bytes, GetParam().read_as);
  } else {
    EXPECT_EQ(value.dump(), GetParam().read_as);
  }
}

// Wraps array text as the bytes argument of a sheet_rows call, untouched, so its spacing and
// number forms reach the reader as written.
std::string sheet_call(const std::string& bytes) {
  return R"({"kind":"invoke","cmd":"sheet_rows","args":{"bytes":)" + bytes + "}}";
}

// Only lists of plain integers from 0 to 255 become bytes: -0 counts as 0, while 1e2 parses as the
// float 100.0 and stays a list; no conversion happens when "args" comes before "cmd", nor for
// another command's lists.
INSTANTIATE_TEST_SUITE_P(
    Texts, ByteListArgument,
    ::testing::Values(
        ByteListCase{"bytes", sheet_call("[0, 80,255]"), "bytes", "bytes:0,80,255,"},
        ByteListCase{"empty", sheet_call("[]"), "bytes", "bytes:"},
        ByteListCase{"spaces_and_newlines", sheet_call("[ 1 ,\n 2,\r\n\t3\n]"), "bytes", "bytes:1,2,3,"},
        // Bytes the JSON reader reads as such, though the text is not plain.
        ByteListCase{"negative_zero", sheet_call("[7,-0]"), "bytes", "bytes:7,0,"},
        // Not bytes: left as parse() reads them, so read_byte_list words the error.
        ByteListCase{"too_large", sheet_call("[1,300,2]"), "bytes", "[1,300,2]"},
        ByteListCase{"negative", sheet_call("[-1]"), "bytes", "[-1]"},
        ByteListCase{"just_too_large", sheet_call("[255,256]"), "bytes", "[255,256]"},
        ByteListCase{"fraction", sheet_call("[1,1.5]"), "bytes", "[1,1.5]"},
        ByteListCase{"exponent", sheet_call("[1e2]"), "bytes", "[100.0]"},
        ByteListCase{"boolean", sheet_call("[7,true]"), "bytes", "[7,true]"},
        ByteListCase{"text", sheet_call(R"([7,"8"])"), "bytes", R"([7,"8"])"},
        ByteListCase{"nested", sheet_call("[1,[2,3],4]"), "bytes", "[1,[2,3],4]"},
        ByteListCase{"object_element", sheet_call(R"([1,{"a":2}])"), "bytes", R"([1,{"a":2}])"},
        ByteListCase{"not_a_list", sheet_call(R"({"0":1})"), "bytes", R"({"0":1})"},
        ByteListCase{"command_named_after", R"({"kind":"invoke","args":{"bytes":[1,2]},"cmd":"sheet_rows"})",
                     "bytes", "[1,2]"},
        ByteListCase{"other_commands_lists", R"({"kind":"invoke","cmd":"db_query","args":{"sql":"?","params":[1]}})",
                     "params", "[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

// A message that must fail, with its exact error text.
struct MalformedCase {
  const char* name;
  std::string text;
  const char* error;
};

class MalformedRequest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRequest, AnswersAnError) {
  auto request = read_bridge_request(GetParam().text);
  ASSERT_FALSE(request);
  EXPECT_EQ(request.error(), GetParam().error);
}

// A missing or non-text kind is reported with an empty name, and a malformed byte list fails the
// whole message as not a JSON object rather than as a bad argument.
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
                                    "invalid dialog options: not an object"},
                      // A list of bytes that is no JSON fails the whole message.
                      MalformedCase{"bytes_trailing_comma", sheet_call("[1,2,]"),
                                    "invalid IPC message: not a JSON object"},
                      MalformedCase{"bytes_leading_zero", sheet_call("[01]"), "invalid IPC message: not a JSON object"},
                      MalformedCase{"bytes_truncated", R"({"kind":"invoke","cmd":"sheet_rows","args":{"bytes":[1,2)",
                                    "invalid IPC message: not a JSON object"},
                      MalformedCase{"bytes_unclosed", R"({"kind":"invoke","cmd":"sheet_rows","args":{"bytes":[1,2]})",
                                    "invalid IPC message: not a JSON object"}),
    [](const auto& info) { return std::string(info.param.name); });

// ordered_json keeps its keys in insertion order in the reply; a success is wrapped under "ok" and
// a failure's text under "error".
TEST(BridgeReply, WrapsAnswersAndErrors) {
  nlohmann::ordered_json status;
  status["exists"] = false;
  status["unlocked"] = false;
  status["data_dir"] = "/tmp/d";
  EXPECT_EQ(bridge_reply(Answer(status)), R"({"ok":{"exists":false,"unlocked":false,"data_dir":"/tmp/d"}})");
  EXPECT_EQ(bridge_reply(Answer(nullptr)), R"({"ok":null})");
  EXPECT_EQ(bridge_reply(std::unexpected(std::string("Command nope not found"))), R"({"error":"Command nope not found"})");
}

// JsonText is already-written JSON and goes into the reply verbatim.
TEST(BridgeReply, SendsWrittenTextAsItIs) {
  EXPECT_EQ(bridge_reply(Answer(JsonText(R"([{"a":1}])"))), R"({"ok":[{"a":1}]})");
  BridgeReply parts = bridge_reply_parts(Answer(JsonText("[]")));
  // The parts joined give the full reply and size() is their total length, so the reply can be
  // sent as head, value and tail without building one string.
  EXPECT_EQ(std::string(parts.head) + parts.value + std::string(BridgeReply::kTail), R"({"ok":[]})");
  EXPECT_EQ(parts.size(), std::string(R"({"ok":[]})").size());
}

// A string that is not valid UTF-8 gets the replacement character in place of the bad byte instead
// of throwing.
TEST(BridgeReply, InvalidUtf8IsReplacedNotThrown) {
  EXPECT_EQ(bridge_reply(Answer(nlohmann::ordered_json(std::string("a\xff")))), "{\"ok\":\"a\xEF\xBF\xBD\"}");
}

// Far past the 256-level bound, deep enough that reading by recursion would risk the stack.
constexpr std::size_t kHostileDepth = 100'000;

// The message of an invoke whose argument `key` is `value_text`, the other
// arguments as the position gives them.
std::string invoke_text(const testing::ArgumentPosition& position, const std::string& value_text) {
  // Joins the position's arguments with commas in their stored order, each key quoted through JSON
  // and the chosen key's value swapped for the raw text, so the deep value is never built as JSON
  // here.
  std::string args;
  for (const auto& [key, value] : position.args.items()) {
    args += (args.empty() ? "" : ",") + nlohmann::json(key).dump() + ":" +
            (key == position.key ? value_text : value.dump());
  }
  return R"({"kind":"invoke","cmd":")" + position.command + R"(","args":{)" + args + "}}";
}

// Parameterized over every position argument_positions() lists, one instance per command and key.
class DeepArgument : public ::testing::TestWithParam<testing::ArgumentPosition> {};

// Refused from the text, before a value is built: the copy that hands the
// arguments on, and every reader after it, would recurse once per level.
TEST_P(DeepArgument, IsRefusedAsAnInvalidArgument) {
  // The error names both the argument and its command.
  const testing::ArgumentPosition& position = GetParam();
  auto request = read_bridge_request(invoke_text(position, testing::nested_array_text(kHostileDepth)));
  ASSERT_FALSE(request);
  EXPECT_EQ(request.error(),
            "invalid args `" + position.key + "` for command `" + position.command + "`: nested deeper than 256 levels");
}

INSTANTIATE_TEST_SUITE_P(EveryPosition, DeepArgument, ::testing::ValuesIn(testing::argument_positions()),
                         [](const auto& info) { return info.param.command + "_" + info.param.key; });

// A message and the text it must fail with.
struct DepthCase {
  const char* name;
  std::string text;
  std::string error;  // empty: read as a call
};

class MessageDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(MessageDepth, IsBoundedWhereverItIs) {
  auto request = read_bridge_request(GetParam().text);
  if (GetParam().error.empty()) {
    EXPECT_TRUE(request) << request.error();
  } else {
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error(), GetParam().error);
  }
}

// Builds depth nested single-key objects around 1, so depth 2 gives {"a":{"a":1}}.
std::string deep_objects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += R"({"a":)";
  return text + "1" + std::string(depth, '}');
}

// 256 levels in an argument pass and 257 fail; the bound also holds for objects inside a list,
// with the command named after its arguments, and outside any argument, where the message itself
// is blamed.
INSTANTIATE_TEST_SUITE_P(
    Cases, MessageDepth,
    ::testing::Values(
        DepthCase{"argument_at_the_bound",
                  R"({"kind":"invoke","cmd":"db_query","args":{"sql":"SELECT ?","params":)" +
                      testing::nested_array_text(256) + "}}",
                  ""},
        DepthCase{"argument_one_past_the_bound",
                  R"({"kind":"invoke","cmd":"db_query","args":{"sql":"SELECT ?","params":)" +
                      testing::nested_array_text(257) + "}}",
                  "invalid args `params` for command `db_query`: nested deeper than 256 levels"},
        DepthCase{"deep_objects_in_a_statement",
                  R"({"kind":"invoke","cmd":"db_batch","args":{"statements":[{"sql":"SELECT ?","params":[)" +
                      deep_objects(kHostileDepth) + "]}]}}",
                  "invalid args `statements` for command `db_batch`: nested deeper than 256 levels"},
        DepthCase{"command_named_after_the_arguments",
                  R"({"kind":"invoke","args":{"password":)" + testing::nested_array_text(kHostileDepth) +
                      R"(},"cmd":"vault_unlock"})",
                  "invalid args `password` for command `vault_unlock`: nested deeper than 256 levels"},
        DepthCase{"deep_outside_the_arguments",
                  R"({"kind":"openDialog","options":)" + testing::nested_array_text(kHostileDepth) + "}",
                  "invalid IPC message: nested deeper than 256 levels"},
        DepthCase{"deep_message_that_is_not_an_object", testing::nested_array_text(kHostileDepth),
                  "invalid IPC message: nested deeper than 256 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

// read_invoke_text keeps the same depth bound and argument text, but calls unparsable input "not
// JSON" where read_bridge_request says "not a JSON object", and needs no "kind".
TEST(ReadInvokeText, RefusesADeepArgumentLikeTheBridge) {
  auto call = read_invoke_text(R"({"cmd":"doc_store","args":{"path":)" + testing::nested_array_text(kHostileDepth) + "}}");
  ASSERT_FALSE(call);
  EXPECT_EQ(call.error(), "invalid args `path` for command `doc_store`: nested deeper than 256 levels");
  EXPECT_EQ(read_invoke_text("{").error(), "invalid IPC message: not JSON");
  EXPECT_EQ(read_invoke_text(R"({"cmd":"vault_status"})")->command, "vault_status");
}

}  // namespace
}  // namespace corvane
