// The development host's HTTP contract, which the browser tests rely on.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <thread>

#include "devhost_options.h"
#include "devhost_server.h"
#include "shell/content_security_policy.h"
#include "support/fake_platform.h"
#include "support/stepped_sleeper.h"
#include "support/temp_dir.h"

namespace corvane::devhost {
namespace {

// Made once for the whole test program and shared by the server and every request in this file.
const std::string kToken = random_token();

// The same server setup as the Drive tests, but without the fake Google; the App's state is handed
// over directly.
class DevhostServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Not setup_app: the automatic-backup loop it starts would outlive the fixture.
    app_.manage(std::make_unique<AppState>(data_.path()));
    auto port = server_.bind(0);
    ASSERT_TRUE(port) << port.error();
    client_ = std::make_unique<httplib::Client>("127.0.0.1", *port);
    // serve blocks until stop, so it gets its own thread; the loop after it retries GET / until
    // the server is listening.
    serving_ = std::thread([this] { server_.serve(); });
    while (!client_->Get("/")) std::this_thread::yield();
  }
  // stop makes serve return, so the join can finish.
  void TearDown() override {
    server_.stop();
    if (serving_.joinable()) serving_.join();
  }

  // Defaults to the right token; the refusal cases pass other tokens.
  httplib::Headers bearer(const std::string& token = kToken) { return {{"Authorization", "Bearer " + token}}; }
  // For requests expected to succeed: it expects status 200 and parses the body. The refusal cases
  // call the client directly instead.
  nlohmann::json post(const std::string& path, const std::string& body) {
    auto response = client_->Post(path.c_str(), bearer(), body, "application/json");
    EXPECT_TRUE(response);
    EXPECT_EQ(response->status, 200) << response->body;
    return nlohmann::json::parse(response->body);
  }

  testing::TempDir data_;
  testing::FakeClock clock_;
  // Holds the automatic backup's first sleep for good: that task never ends,
  // and must not outlive this App.
  testing::SteppedSleeper& sleeper_ = testing::SteppedSleeper::make();
  // One opener shared by the App's platform and the server; whatever is opened through it is
  // listed at /test/opened.
  RecordingOpener opener_;
  DialogQueue dialogs_;
  App app_{Platform{Endpoints{}, clock_, sleeper_, opener_}};
  DevhostServer server_{app_, kToken, dialogs_, opener_};
  std::unique_ptr<httplib::Client> client_;
  std::thread serving_;
};

// On an empty data folder there is no vault, it is locked, and data_dir echoes the folder.
TEST_F(DevhostServerTest, IpcAnswersACommand) {
  nlohmann::json reply = post("/ipc", R"({"cmd":"vault_status","args":{}})");
  EXPECT_EQ(reply["ok"]["exists"], false);
  EXPECT_EQ(reply["ok"]["unlocked"], false);
  EXPECT_EQ(reply["ok"]["data_dir"], data_.path().string());
}

TEST_F(DevhostServerTest, IpcDeclinesAnUnknownCommand) {
  // An unknown command still gets status 200; the failure comes back as an error object.
  EXPECT_EQ(post("/ipc", R"({"cmd":"nope","args":{}})"), nlohmann::json::parse(R"({"error":"Command nope not found"})"));
}

TEST_F(DevhostServerTest, IpcRefusesADeepArgumentAndKeepsAnswering) {
  // 100,000 opening brackets and as many closing ones: a well-formed array nested 100,000 levels
  // deep.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  auto response = client_->Post("/ipc", bearer(), R"({"cmd":"db_query","args":{"sql":"SELECT ?","params":[)" + deep + "]}}",
                                "application/json");
  ASSERT_TRUE(response);
  // Refused with status 400, naming the argument, the command and the 256-level limit.
  EXPECT_EQ(response->status, 400);
  EXPECT_EQ(nlohmann::json::parse(response->body)["error"],
            "invalid args `params` for command `db_query`: nested deeper than 256 levels");
  // The server still answers afterwards, and args may be left out when the command needs none.
  EXPECT_EQ(post("/ipc", R"({"cmd":"vault_status"})")["ok"]["exists"], false);
}

TEST_F(DevhostServerTest, IpcRefusesAMalformedBody) {
  // A body that isn't JSON and a body without "cmd" both get 400 with an error.
  for (const char* body : {"not json", R"({"args":{}})"}) {
    auto response = client_->Post("/ipc", bearer(), body, "application/json");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 400) << body;
    EXPECT_TRUE(nlohmann::json::parse(response->body).contains("error")) << body;
  }
}

// Posted answers queue first in, first out, across posts, and each post answers how many it added.
// Each /dialog takes the next answer whatever its kind; null means cancelled, and an empty queue
// also answers null.
TEST_F(DevhostServerTest, DialogsTakeQueuedAnswersInOrderThenCancel) {
  EXPECT_EQ(post("/test/dialog-answers", R"({"answers":["/tmp/a.pdf",null]})")["ok"], 2);
  EXPECT_EQ(post("/test/dialog-answers", R"({"answers":["/tmp/b.zip"]})")["ok"], 1);
  const std::string open = R"({"kind":"openDialog","options":{"title":"Pick"}})";
  const std::string save = R"({"kind":"saveDialog","options":{"defaultPath":"b.zip"}})";
  EXPECT_EQ(post("/dialog", open)["ok"], "/tmp/a.pdf");
  EXPECT_TRUE(post("/dialog", save)["ok"].is_null());
  EXPECT_EQ(post("/dialog", save)["ok"], "/tmp/b.zip");
  EXPECT_TRUE(post("/dialog", open)["ok"].is_null());
}

TEST_F(DevhostServerTest, DialogAnswersMustBePathsOrNull) {
  // A number in the list, answers that aren't a list, and a body that isn't an object are each
  // refused with 400.
  for (const char* body : {R"({"answers":[3]})", R"({"answers":"x"})", "[]"}) {
    auto response = client_->Post("/test/dialog-answers", bearer(), body, "application/json");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 400) << body;
  }
  // Nothing from the refused posts was queued.
  EXPECT_TRUE(post("/dialog", R"({"kind":"openDialog"})")["ok"].is_null());
}

TEST_F(DevhostServerTest, OpenerRequestsAreReadable) {
  EXPECT_EQ(post("/ipc", R"({"cmd":"vault_status"})")["ok"]["exists"], false);
  ASSERT_TRUE(opener_.open("/tmp/doc.pdf"));
  ASSERT_TRUE(opener_.open("https://accounts.example/auth"));
  // Files and URLs are listed together, in the order they were opened.
  auto response = client_->Get("/test/opened", bearer());
  ASSERT_TRUE(response);
  EXPECT_EQ(nlohmann::json::parse(response->body)["ok"],
            nlohmann::json::parse(R"(["/tmp/doc.pdf","https://accounts.example/auth"])"));
}

struct ProtectedCase {
  const char* name;
  const char* method;
  const char* path;
};

// Runs the refusal check once for each protected route.
class WithoutTheToken : public DevhostServerTest, public ::testing::WithParamInterface<ProtectedCase> {};

TEST_P(WithoutTheToken, AnswersUnauthorizedAndDoesNothing) {
  const ProtectedCase& route = GetParam();
  // dialog-answers gets a valid body, so a refusal there can only come from the token.
  const std::string body = route.path == std::string("/test/dialog-answers") ? R"({"answers":["/tmp/x"]})"
                                                                              : R"({"cmd":"vault_status"})";
  // Changes only the first character, giving a token of the same length that is wrong in one
  // place.
  const std::string one_digit_off = (kToken[0] == '0' ? "1" : "0") + kToken.substr(1);
  // No header, one character off, one character too many, and the right token without "Bearer ".
  for (const httplib::Headers& headers : {httplib::Headers{}, bearer(one_digit_off), bearer(kToken + "0"),
                                          httplib::Headers{{"Authorization", kToken}}}) {
    auto response = route.method == std::string("GET") ? client_->Get(route.path, headers)
                                                       : client_->Post(route.path, headers, body, "application/json");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, 401);
    // The refused reply carries nothing of the command's answer.
    EXPECT_EQ(response->body.find("vault_status"), std::string::npos);
  }
  // The refused answers were not queued.
  EXPECT_TRUE(post("/dialog", R"({"kind":"openDialog"})")["ok"].is_null());
}

// The bridge script needs the token, unlike the page files.
INSTANTIATE_TEST_SUITE_P(Routes, WithoutTheToken,
                         ::testing::Values(ProtectedCase{"ipc", "POST", "/ipc"},
                                           ProtectedCase{"dialog", "POST", "/dialog"},
                                           ProtectedCase{"dialog_answers", "POST", "/test/dialog-answers"},
                                           ProtectedCase{"opened", "GET", "/test/opened"},
                                           ProtectedCase{"bridge_script", "GET", "/__corvane/bridge.js"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DevhostServerTest, ServesThePageWithItsPolicy) {
  // Page files need no token, and each one carries the policy; an app route such as
  // /investments/4-1 is served too.
  for (const char* path : {"/", "/assets/index.js", "/assets/index.css", "/investments/4-1", "/assets/favicon.svg"}) {
    auto response = client_->Get(path);
    ASSERT_TRUE(response) << path;
    EXPECT_EQ(response->status, 200) << path;
    EXPECT_EQ(response->get_header_value("Content-Security-Policy"), kContentSecurityPolicy) << path;
  }
  EXPECT_EQ(client_->Get("/assets/index.js")->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
  // An app route is answered as HTML.
  EXPECT_EQ(client_->Get("/investments/4-1")->get_header_value("Content-Type"), "text/html; charset=utf-8");
}

// A browser asks for brotli; compressing the whole script on every load
// starved the browser tests on a busy machine.
TEST_F(DevhostServerTest, ServesPageFilesWhole) {
  // Keeps the body and headers exactly as sent, so the test can see whether any encoding was
  // applied.
  client_->set_decompress(false);
  for (const char* path : {"/", "/assets/index.js", "/assets/index.css"}) {
    auto response = client_->Get(path, {{"Accept-Encoding", "br, gzip, deflate"}});
    ASSERT_TRUE(response) << path;
    EXPECT_FALSE(response->has_header("Content-Encoding")) << path;
    // The length matches the body, so the file went out whole and unencoded.
    EXPECT_EQ(response->get_header_value("Content-Length"), std::to_string(response->body.size())) << path;
  }
}

// The bridge is added only when ?token= matches, on any route, and its script tag goes inside
// <head>.
TEST_F(DevhostServerTest, OnlyTheTokenedIndexLoadsTheBridge) {
  EXPECT_EQ(client_->Get("/")->body.find("bridge.js"), std::string::npos);
  EXPECT_EQ(client_->Get("/?token=wrong")->body.find("bridge.js"), std::string::npos);
  const std::string index = client_->Get(("/settings?token=" + kToken).c_str())->body;
  const auto bridge = index.find("/__corvane/bridge.js?token=" + kToken);
  ASSERT_NE(bridge, std::string::npos);
  EXPECT_LT(bridge, index.find("</head>"));

  auto script = client_->Get(("/__corvane/bridge.js?token=" + kToken).c_str());
  ASSERT_TRUE(script);
  EXPECT_EQ(script->status, 200);
  // The script has the token as a quoted string and defines __CORVANE__, with no @TOKEN@
  // placeholder left.
  EXPECT_NE(script->body.find("\"" + kToken + "\""), std::string::npos);
  EXPECT_NE(script->body.find("__CORVANE__"), std::string::npos);
  EXPECT_EQ(script->body.find("@TOKEN@"), std::string::npos);
}

// 64 lowercase hex characters, and a different value on each call.
TEST(RandomToken, IsFreshHex) {
  const std::string a = random_token();
  EXPECT_EQ(a.size(), 64u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, random_token());
}

}  // namespace
}  // namespace corvane::devhost
