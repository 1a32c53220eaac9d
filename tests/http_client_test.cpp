/*
 * Exercises the HTTP client against a loopback server whose routes echo the request back as JSON,
 * redirect, stream large or endless bodies, stall, cut off mid-body or answer a chosen status.
 * Fixture tests build a client through client() and check the echoed request, the answer's status,
 * body and headers, or the failure kind: offline, dropped, too_large or other. Download tests also
 * check the target file: a success leaves the whole body there, and a failure leaves no new file.
 * The stalling routes block on one shared future until TearDown sets its promise, which happens
 * before the server stops.
 */
#include "net/http_client.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <nlohmann/json.hpp>

#include "support/dropping_server.h"
#include "support/file_text.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace corvane {
namespace {

using testing::LoopbackServer;

// A body of every byte value, longer than any one buffer libcurl hands over.
constexpr std::size_t kLargeBodySize = 3 * 1024 * 1024 + 17;
// Fills the body with (i * 7 + i / 251) & 0xFF: i = 1 gives 7 and i = 251 gives 1758 & 0xFF = 222;
// the / 251 term shifts the pattern every 251 bytes, so i = 256 gives 1 where i = 0 gave 0, the
// body is no plain 256-byte repeat, and a misplaced or lost chunk shows.
std::string large_body() {
  std::string body(kLargeBodySize, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return body;
}

// Writes up to 64 KiB of ASCII '0' per call, whatever the offset, and returns the sink's write
// result, so a failed write ends the stream.
bool send_zeros(size_t, size_t length, httplib::DataSink& sink) {
  static const std::string zeros(64 * 1024, '0');
  return sink.write(zeros.data(), std::min(length, zeros.size()));
}

// Answers what it received, so each test can check what the client sent.
void echo(const httplib::Request& request, httplib::Response& response) {
  // A header the client did not send comes back from get_header_value as an empty string, so
  // absent and empty look the same here.
  nlohmann::json seen = {
      {"method", request.method},
      {"target", request.target},
      {"user_agent", request.get_header_value("User-Agent")},
      {"content_type", request.get_header_value("Content-Type")},
      {"authorization", request.get_header_value("Authorization")},
      {"content_range", request.get_header_value("Content-Range")},
      {"body", request.body},
      {"body_bytes", std::vector<std::uint8_t>(request.body.begin(), request.body.end())},
  };
  // A binary body is not UTF-8; body_bytes carries it exactly.
  response.set_content(seen.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Routes are registered before start(); both /echo and any /echo/ subpath echo, so redirect
  // targets and resource paths such as /echo/file-1 can be checked too.
  void SetUp() override {
    auto& routes = server_.routes();
    for (const char* path : {"/echo", "/echo/.*"}) {
      routes.Get(path, echo);
      routes.Post(path, echo);
      routes.Put(path, echo);
      routes.Delete(path, echo);
    }
    // The X-Hop header rides only on the redirect, so a result that still has it kept headers from
    // an intermediate hop.
    routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
      response.set_redirect("/echo/arrived");
      response.set_header("X-Hop", "first");
    });
    routes.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
      // Points a redirect at a file URL, which the client must refuse even when it arrives by
      // following an http answer.
      response.set_redirect("file:///etc/hostname");
    });
    routes.Get("/large", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(large_body(), "application/zip");
    });
    routes.Get("/moved-to-large", [](const httplib::Request&, httplib::Response& response) {
      // This redirect carries its own body, which a download must not write into the target file.
      response.set_redirect("/large");
      response.set_content("redirect body", "text/plain");
    });
    // Announces 4096 bytes, sends 1000 and drops the connection.
    routes.Get("/cut-off", [](const httplib::Request&, httplib::Response& response) {
      response.set_content_provider(4096, "application/zip", [](size_t offset, size_t, httplib::DataSink& sink) {
        // Returning false on the second call makes the server abort after 1000 of the 4096
        // announced bytes, so the client sees a short body on an answer with a Content-Length.
        if (offset > 0) return false;
        const std::string part(1000, 'x');
        return sink.write(part.data(), part.size());
      });
    });
    // Announces 3 GB and sends zeros for as long as they are read.
    routes.Get("/huge", [](const httplib::Request&, httplib::Response& response) {
      // The announced length alone exceeds the default limit, so the refusal can come from the
      // header before much of the zeros is read.
      response.set_content_provider(3'000'000'000, "application/json", send_zeros);
    });
    // Announces nothing and sends one byte more than the default limit.
    routes.Get("/just-over", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
        // Chunked, so no length is announced: send_zeros is asked for the bytes left up to
        // kDefaultBodyLimit + 1, and once offset passes the limit the stream is closed, giving
        // exactly one byte over.
        if (offset > kDefaultBodyLimit) {
          sink.done();
          return true;
        }
        return send_zeros(offset, kDefaultBodyLimit + 1 - offset, sink);
      });
    });
    routes.Get("/error-just-over", [](const httplib::Request&, httplib::Response& response) {
      // An error status with a body one byte over the default limit; a download reads error bodies
      // into memory, so the limit applies to them too.
      response.status = 500;
      response.set_content(std::string(kDefaultBodyLimit + 1, 'e'), "text/plain");
    });
    routes.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
      response.status = std::stoi(request.matches[1]);
      // The Range header lets the 308 row show that headers of a non-2xx answer, as Drive's
      // resumable-upload status uses, can be read.
      response.set_header("Range", "bytes=0-1023");
      response.set_content("answer " + std::string(request.matches[1]), "text/plain");
    });
    // Holds the answer until the test lets go, so a client time-out is the
    // only way the request can end first.
    routes.Get("/stall-before-answer", [this](const httplib::Request&, httplib::Response& response) {
      // Blocks the handler thread on the shared future until TearDown sets the promise.
      release_.wait();
      response.set_content("late", "text/plain");
    });
    routes.Get("/stall-mid-body", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/plain", [this](size_t offset, httplib::DataSink& sink) {
        // The first call writes the 10 bytes of "first part"; every later call waits for release,
        // so the body stalls after its first chunk.
        if (offset == 0) return sink.write("first part", 10);
        release_.wait();
        sink.done();
        return true;
      });
    });
    server_.start();
  }

  void TearDown() override {
    // Releases every stalled handler before the server is stopped, so no handler is still waiting
    // on the future when shutdown begins.
    released_.set_value();
    server_.stop();
  }

  [[nodiscard]] std::string url(const std::string& path) const { return server_.base_url() + path; }

  // Throws when the client cannot be built, which fails the calling test with the builder's error
  // text.
  static HttpClient client() {
    auto built = build_http_client();
    if (!built) throw std::runtime_error(built.error());
    return std::move(*built);
  }

  // Turns a failed request into an exception carrying its message, and otherwise parses the echo
  // route's JSON body.
  static nlohmann::json seen(const HttpResult& result) {
    if (!result) throw std::runtime_error(result.error().message);
    return nlohmann::json::parse(result->body);
  }

  // Declared before release_, since members initialise in declaration order and release_ takes its
  // future from this promise; a promise gives only one future, so all stalled handlers share it.
  std::promise<void> released_;
  std::shared_future<void> release_ = released_.get_future().share();
  // Declared last, so it is destroyed first, while the promise and future its handlers use are
  // still alive.
  LoopbackServer server_;
};

TEST_F(HttpClientTest, EveryMethodSendsTheFixedUserAgent) {
  auto http = client();
  const std::uint8_t bytes[] = {1, 2};
  // All five requests run while the initializer list is built, before the loop checks any of them.
  for (const auto& result : {http.get(url("/echo")), http.post_form(url("/echo"), {{"a", "b"}}),
                             http.post_json(url("/echo"), "{}"), http.put_bytes(url("/echo"), bytes),
                             http.del(url("/echo"))}) {
    EXPECT_EQ(seen(result)["user_agent"], kUserAgent);
  }
}

TEST_F(HttpClientTest, GetAppendsTheFormEncodedQuery) {
  auto http = client();
  // Query pairs are form-encoded, the space turning into + and the & inside a value into %26, and
  // joined with & after any query the URL already has.
  EXPECT_EQ(seen(http.get(url("/echo"), {{"q", "tata motors"}, {"range", "1y&x"}}))["target"],
            "/echo?q=tata+motors&range=1y%26x");
  EXPECT_EQ(seen(http.get(url("/echo?fixed=1"), {{"q", "a"}}))["target"], "/echo?fixed=1&q=a");
  EXPECT_EQ(seen(http.get(url("/echo?fixed=1")))["target"], "/echo?fixed=1");
}

TEST_F(HttpClientTest, PostFormSendsAnEncodedBody) {
  auto http = client();
  // Traced through form_encode: '/' becomes %2F, the space +, and the literal + %2B, so the server
  // cannot mistake it for a space.
  auto request = seen(http.post_form(url("/echo"), {{"grant_type", "refresh_token"}, {"code", "4/a b+c"}}));
  EXPECT_EQ(request["method"], "POST");
  EXPECT_EQ(request["content_type"], "application/x-www-form-urlencoded");
  EXPECT_EQ(request["body"], "grant_type=refresh_token&code=4%2Fa+b%2Bc");
}

TEST_F(HttpClientTest, PostJsonSendsItsBodyAndExtraHeaders) {
  auto http = client();
  // Extra headers go in through the options' designated initializer and are sent alongside the
  // JSON content type.
  auto request = seen(http.post_json(url("/echo"), R"({"name":"x.zip"})",
                                     {.headers = {{"Authorization", "Bearer t0k"}}}));
  EXPECT_EQ(request["method"], "POST");
  EXPECT_EQ(request["content_type"], "application/json; charset=UTF-8");
  EXPECT_EQ(request["authorization"], "Bearer t0k");
  EXPECT_EQ(request["body"], R"({"name":"x.zip"})");
}

TEST_F(HttpClientTest, PutSendsTheBytesAndHeaders) {
  auto http = client();
  const std::uint8_t chunk[] = {'P', 'K', 0, 0xFF};
  auto request = seen(http.put_bytes(
      url("/echo"), chunk,
      {.headers = {{"Content-Type", "application/zip"}, {"Content-Range", "bytes 0-3/4"}}}));
  EXPECT_EQ(request["method"], "PUT");
  EXPECT_EQ(request["content_type"], "application/zip");
  EXPECT_EQ(request["content_range"], "bytes 0-3/4");
  // body_bytes is compared so the NUL and 0xFF bytes are checked exactly, which the body text
  // cannot show.
  EXPECT_EQ(request["body_bytes"], nlohmann::json::array({'P', 'K', 0, 0xFF}));

  // The resumable upload's status query is a PUT with no body.
  auto empty = seen(http.put_bytes(url("/echo"), {}, {.headers = {{"Content-Range", "bytes */4"}}}));
  EXPECT_EQ(empty["method"], "PUT");
  EXPECT_EQ(empty["body"], "");
}

TEST_F(HttpClientTest, DeleteUsesItsMethod) {
  auto http = client();
  EXPECT_EQ(seen(http.del(url("/echo/file-1")))["method"], "DELETE");
}

// After a redirect the result holds only the final answer's headers, and lookup ignores case, so
// content-type finds Content-Type.
TEST_F(HttpClientTest, RedirectIsFollowedAndOnlyTheFinalAnswersHeadersKept) {
  auto http = client();
  auto result = http.get(url("/moved"));
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_EQ(result->status, 200);
  EXPECT_EQ(seen(result)["target"], "/echo/arrived");
  EXPECT_EQ(result->header("X-Hop"), std::nullopt);
  EXPECT_EQ(result->header("content-type"), "application/json");
}

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<long> {};

// A non-2xx answer is still a successful result with ok() false, its body and headers read as for
// a 200.
TEST_P(HttpStatusTest, UnsuccessfulAnswerIsReadable) {
  auto http = client();
  const long status = GetParam();
  auto result = http.get(url("/status/" + std::to_string(status)));
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_EQ(result->status, status);
  EXPECT_FALSE(result->ok());
  EXPECT_EQ(result->body, "answer " + std::to_string(status));
  EXPECT_EQ(result->header("range"), "bytes=0-1023");
}

// 308 without a Location is Drive's "resume the upload", not a redirect.
INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest, ::testing::Values(308L, 400L, 401L, 404L, 429L, 500L, 503L),
                         [](const auto& info) { return "status_" + std::to_string(info.param); });

// One stalling route to run against the one-second time-out.
struct OfflineCase {
  const char* name;
  const char* path;
};

class HttpTimeoutTest : public HttpClientTest, public ::testing::WithParamInterface<OfflineCase> {};

// The limit covers the whole exchange, so a body that stops halfway times out
// as surely as an answer that never starts.
TEST_P(HttpTimeoutTest, PerRequestTimeoutEndsTheRequestAsOffline) {
  auto http = client();
  // The one-second time-out ends the request first, since both stalling routes wait until
  // TearDown.
  auto result = http.get(url(GetParam().path), {}, {.timeout = std::chrono::seconds(1)});
  ASSERT_FALSE(result) << result->body;
  EXPECT_EQ(result.error().kind, HttpFailureKind::offline);
  // The failure message carries the transport's time-out text, found here by the word Timeout.
  EXPECT_NE(result.error().message.find("Timeout"), std::string::npos) << result.error().message;
}

INSTANTIATE_TEST_SUITE_P(Stalls, HttpTimeoutTest,
                         ::testing::Values(OfflineCase{"before_answer", "/stall-before-answer"},
                                           OfflineCase{"mid_body", "/stall-mid-body"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, RefusedPortIsOffline) {
  auto http = client();
  // A loopback port with no listener refuses the connection, which counts as offline.
  auto result = http.get("http://127.0.0.1:" + std::to_string(testing::refused_loopback_port()) + "/");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpFailureKind::offline);
}

TEST_F(HttpClientTest, CancelledRequestEndsWithoutWaiting) {
  auto http = client();
  // The flag is set before the request starts, so the call returns without waiting for the stalled
  // route; cancellation has kind other.
  std::atomic<bool> cancel{true};
  auto result = http.get(url("/stall-before-answer"), {}, {.cancel = &cancel});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpFailureKind::other);
  EXPECT_EQ(result.error().message, "cancelled");
}

TEST_F(HttpClientTest, FileUrlsAreRefusedDirectlyAndOnRedirect) {
  auto http = client();
  // Tried as a direct URL and as the target of an http redirect; either way no body comes back and
  // the kind is other.
  for (const std::string& target : {std::string("file:///etc/hostname"), url("/to-file")}) {
    auto result = http.get(target);
    ASSERT_FALSE(result) << target << " answered " << result->body;
    EXPECT_EQ(result.error().kind, HttpFailureKind::other) << target;
  }
}

// Downloads the large body directly and through a redirect with its own body; the result's body
// stays empty because the bytes go to the file.
TEST_F(HttpClientTest, GetToFileWritesTheWholeBodyPrivately) {
  testing::TempDir folder;
  auto http = client();
  for (const char* path : {"/large", "/moved-to-large"}) {
    const auto target = folder.path() / (std::string(path).substr(1) + ".zip");
    auto result = http.get_to_file(url(path), {}, target);
    ASSERT_TRUE(result) << path << ": " << result.error().message;
    EXPECT_EQ(result->status, 200) << path;
    EXPECT_EQ(result->body, "") << path;
    EXPECT_EQ(result->header("content-type"), "application/zip") << path;
    // EXPECT_TRUE on == keeps a failure from printing two 3 MB strings.
    EXPECT_TRUE(testing::read_file_text(target) == large_body()) << path << " holds other bytes";
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // Only the permission bits are compared: owner read and write, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
  }
}

TEST_F(HttpClientTest, GetToFileSendsTheQuery) {
  testing::TempDir folder;
  auto http = client();
  const auto target = folder.path() / "seen.json";
  // The query is appended for downloads just as for get.
  ASSERT_TRUE(http.get_to_file(url("/echo"), {{"alt", "media"}}, target));
  EXPECT_EQ(nlohmann::json::parse(testing::read_file_text(target))["target"], "/echo?alt=media");
}

struct NoFileCase {
  const char* name;
  const char* path;
  // Sets the cancel flag before the download starts.
  bool cancelled;
  std::optional<long> status;  // set when an answer comes back; else a failure
  std::string body;            // the answer's body, or the failure's text
};

class GetToFileLeavesNothingTest : public HttpClientTest, public ::testing::WithParamInterface<NoFileCase> {};

// A download that does not end in a whole successful body leaves no file, whether it was cut off,
// cancelled or answered with a non-2xx status.
TEST_P(GetToFileLeavesNothingTest, OnlyAWholeSuccessfulBodyStays) {
  testing::TempDir folder;
  auto http = client();
  const auto& row = GetParam();
  const auto target = folder.path() / "download.zip";
  std::atomic<bool> cancel{row.cancelled};
  auto result = http.get_to_file(url(row.path), {}, target, {.cancel = &cancel});
  if (row.status) {
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result->status, *row.status);
    EXPECT_EQ(result->body, row.body);
  } else {
    ASSERT_FALSE(result) << "answered " << result->status;
    // The row's text is searched for inside the message rather than matched whole, such as
    // libcurl's "Transferred a partial file".
    EXPECT_NE(result.error().message.find(row.body), std::string::npos) << result.error().message;
  }
  EXPECT_FALSE(std::filesystem::exists(target));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GetToFileLeavesNothingTest,
    ::testing::Values(NoFileCase{"body_cut_off", "/cut-off", false, std::nullopt, "Transferred a partial file"},
                      NoFileCase{"cancelled", "/large", true, std::nullopt, "cancelled"},
                      NoFileCase{"not_found_keeps_its_body", "/status/404", false, 404L, "answer 404"},
                      NoFileCase{"server_error_keeps_its_body", "/status/503", false, 503L, "answer 503"}),
    [](const auto& info) { return std::string(info.param.name); });

// An existing file is not replaced: the download fails with "File exists" and the file keeps its
// text.
TEST_F(HttpClientTest, GetToFileNeverWritesOverAFileThatIsThere) {
  testing::TempDir folder;
  auto http = client();
  const auto target = folder.path() / "taken.zip";
  testing::write_file_text(target, "keep me");
  auto result = http.get_to_file(url("/large"), {}, target);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().message, "File exists");
  EXPECT_EQ(testing::read_file_text(target), "keep me");
}

// One body-limit row: the route, the limit passed as body_limit, whether the answer goes to a
// file, and whether it must fail.
struct BodyLimitCase {
  const char* name;
  const char* path;
  std::size_t limit;
  bool to_file;
  bool refused;
};

class BodyLimitTest : public HttpClientTest, public ::testing::WithParamInterface<BodyLimitCase> {};

// body_limit bounds what is held in memory; a successful download streams past it into the file,
// but an error body read into memory is still bound.
TEST_P(BodyLimitTest, ABodyInMemoryIsReadOnlyUpToItsLimit) {
  testing::TempDir folder;
  auto http = client();
  const auto& row = GetParam();
  const auto target = folder.path() / "download.zip";
  const HttpOptions options{.body_limit = row.limit};
  auto result = row.to_file ? http.get_to_file(url(row.path), {}, target, options) : http.get(url(row.path), {}, options);
  if (row.refused) {
    ASSERT_FALSE(result) << "answered " << result->status << " with " << result->body.size() << " bytes";
    EXPECT_EQ(result.error().message, body_too_large_text(row.limit));
    EXPECT_EQ(result.error().kind, HttpFailureKind::too_large);
  } else {
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_TRUE((row.to_file ? testing::read_file_text(target) : result->body) == large_body());
  }
}

// A 3 GB announced length and an unannounced stream one byte past the default are refused; the
// large body fails under 1 MiB yet passes at exactly its size; to a file it streams past 1 MiB,
// while a 500 body one byte over is refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, BodyLimitTest,
    ::testing::Values(BodyLimitCase{"announced_3_gb", "/huge", kDefaultBodyLimit, false, true},
                      BodyLimitCase{"unannounced_one_byte_over", "/just-over", kDefaultBodyLimit, false, true},
                      BodyLimitCase{"over_a_lower_limit", "/large", std::size_t{1} << 20, false, true},
                      BodyLimitCase{"exactly_the_limit", "/large", kLargeBodySize, false, false},
                      BodyLimitCase{"a_download_keeps_streaming", "/large", std::size_t{1} << 20, true, false},
                      BodyLimitCase{"a_download_error_body_over", "/error-just-over", kDefaultBodyLimit, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct FileLimitCase {
  const char* name;
  const char* path;
  // Caps the bytes written to the target file, separately from body_limit.
  std::uint64_t limit;
  bool refused;
};

class FileLimitTest : public HttpClientTest, public ::testing::WithParamInterface<FileLimitCase> {};

// Past file_limit the download fails as too_large and leaves no file; at exactly the limit it
// succeeds.
TEST_P(FileLimitTest, ADownloadStopsPastItsLimit) {
  testing::TempDir folder;
  auto http = client();
  const auto target = folder.path() / "download.zip";
  auto result = http.get_to_file(url(GetParam().path), {}, target, {.file_limit = GetParam().limit});
  if (GetParam().refused) {
    ASSERT_FALSE(result) << "answered " << result->status;
    EXPECT_EQ(result.error().kind, HttpFailureKind::too_large);
    EXPECT_FALSE(std::filesystem::exists(target));
  } else {
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_TRUE(testing::read_file_text(target) == large_body());
  }
}

// The large body passes at exactly kLargeBodySize and fails one byte lower; /huge fails on its
// announced 3 GB against 1 MiB, and /just-over fails after crossing a limit it never announced.
INSTANTIATE_TEST_SUITE_P(
    Answers, FileLimitTest,
    ::testing::Values(FileLimitCase{"exactly_the_limit", "/large", kLargeBodySize, false},
                      FileLimitCase{"announced_one_byte_over", "/large", kLargeBodySize - 1, true},
                      FileLimitCase{"announced_3_gb", "/huge", std::uint64_t{1} << 20, true},
                      FileLimitCase{"unannounced_one_byte_over", "/just-over", kDefaultBodyLimit, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct DroppedCase {
  const char* name;
  testing::DroppingServer::Way way;
};

class DroppedConnectionTest : public ::testing::TestWithParam<DroppedCase> {};

// Each way DroppingServer ends the connection must come back as kind dropped, not offline or
// other.
TEST_P(DroppedConnectionTest, IsToldApartFromOtherFailures) {
  testing::DroppingServer server(GetParam().way);
  // Not a fixture test, so the client is built directly.
  auto http = build_http_client();
  ASSERT_TRUE(http);
  auto result = http->get(server.base_url() + "/drive/v3/files");
  ASSERT_FALSE(result) << "answered " << result->status;
  EXPECT_EQ(result.error().kind, HttpFailureKind::dropped) << result.error().message;
}

INSTANTIATE_TEST_SUITE_P(Ways, DroppedConnectionTest,
                         ::testing::Values(DroppedCase{"reset", testing::DroppingServer::Way::reset},
                                           DroppedCase{"empty_reply", testing::DroppingServer::Way::empty_reply}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body that ends short of its Content-Length is also dropped, the same kind as a connection lost
// before any answer.
TEST_F(HttpClientTest, BodyCutOffMidWayIsADroppedConnection) {
  auto http = client();
  auto result = http.get(url("/cut-off"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpFailureKind::dropped) << result.error().message;
}

TEST(BodyTooLargeText, NamesTheLimitInMegabytes) {
  // The text names the default limit in megabytes.
  EXPECT_EQ(body_too_large_text(kDefaultBodyLimit),
            "The answer was larger than 8 MB, more than this service sends, so it wasn't read");
}

struct EncodingCase {
  const char* name;
  std::string text;
  std::string encoded;
};

class FormEncodeTest : public ::testing::TestWithParam<EncodingCase> {};

// Each row is one text and its expected form encoding.
TEST_P(FormEncodeTest, EncodesLikeAForm) { EXPECT_EQ(form_encode(GetParam().text), GetParam().encoded); }

// Letters, digits and *-._ pass unchanged; a space becomes +, while +, ~, reserved marks, control
// bytes, NUL and each UTF-8 byte become % and two upper-case hex digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormEncodeTest,
    ::testing::Values(EncodingCase{"empty", "", ""},
                      EncodingCase{"letters_and_digits_kept", "azAZ09", "azAZ09"},
                      EncodingCase{"marks_kept", "*-._", "*-._"},
                      EncodingCase{"space_is_plus", "a b  c", "a+b++c"},
                      EncodingCase{"plus_is_escaped", "a+b", "a%2Bb"},
                      EncodingCase{"reserved_escaped", "&=?/#%", "%26%3D%3F%2F%23%25"},
                      EncodingCase{"tilde_escaped", "~", "%7E"},
                      EncodingCase{"control_and_nul", std::string("\n\0", 2), "%0A%00"},
                      EncodingCase{"utf8_bytes_upper_hex", "\u20B9 100", "%E2%82%B9+100"},
                      EncodingCase{"non_ascii_letter_escaped", "\u00E9", "%C3%A9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormEncodeFields, JoinsEncodedPairs) {
  // No pairs give an empty string; an empty value still keeps its = sign, and keys are encoded
  // like values.
  EXPECT_EQ(form_encode_fields({}), "");
  EXPECT_EQ(form_encode_fields({{"q", "a b"}, {"x&y", "1=2"}, {"empty", ""}}), "q=a+b&x%26y=1%3D2&empty=");
}

TEST(HttpResponseHeader, FirstMatchIgnoringCase) {
  // With two headers of one name in different case, lookup returns the first in order; an absent
  // name gives nullopt.
  HttpResponse response{.status = 200, .headers = {{"Set-Cookie", "a"}, {"set-cookie", "b"}}};
  EXPECT_EQ(response.header("SET-COOKIE"), "a");
  EXPECT_EQ(response.header("Location"), std::nullopt);
}

}  // namespace
}  // namespace corvane
