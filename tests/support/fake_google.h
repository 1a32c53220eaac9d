// FakeGoogle: a loopback stand-in for Google's sign-in, token, revocation
// and Drive services, with the behaviour the app relies on: PKCE-checked
// code exchange, refresh tokens that can be revoked, bearer-checked Drive
// calls, a paged app-data folder, resumable uploads and downloads.
//
//   FakeGoogle google;
//   google.point(app.platform().endpoints);
//
// Any request can be given a scripted answer instead (answer_next), and the
// upload's chunk requests can be held until released, to stand for a
// network that hangs. Everything it was asked is recorded.
//
// Thread rules: every member may be called from any thread, also while
// requests are being answered.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "net/endpoints.h"
#include "net/http_client.h"
#include "support/loopback_server.h"

namespace corvane::testing {

class FakeGoogle {
 public:
  // What the consent page was asked for, read from its address.
  struct Consent {
    std::string client_id;
    std::string redirect_uri;
    std::string challenge;
    std::string state;
  };

  struct File {
    std::string id;
    std::string name;
    std::optional<std::string> created_time;
    nlohmann::json app_properties = nlohmann::json::object();
    std::string content;
    // The size Drive tells (the content's own when none), and what a download
    // sends past the content: a file whose size was told wrong.
    std::optional<std::string> listed_size;
    std::size_t sent_past_content = 0;
  };

  struct Request {
    std::string method;
    std::string path;
    std::string target;         // path and query, as sent
    std::string authorization;  // the Authorization header, or empty
    std::string content_range;  // of chunk requests
    HttpFields form;            // form fields of token and revoke requests, in order
    std::size_t body_bytes = 0;
    HttpFields headers;  // every header, as received

    // The first header of that name (exact spelling), or empty.
    [[nodiscard]] std::string header(const std::string& name) const;
  };

  // A scripted answer. A 308 without a Range header (headers empty) tells the
  // upload that nothing arrived, and the fake forgets what had.
  struct Canned {
    int status = 200;
    std::string body;
    HttpFields headers;
    bool as_usual = false;  // answer this one the usual way (to script a later one)
  };

  FakeGoogle();
  FakeGoogle(const FakeGoogle&) = delete;
  FakeGoogle& operator=(const FakeGoogle&) = delete;
  ~FakeGoogle();

  [[nodiscard]] std::string base_url() const { return server_.base_url(); }
  // Points google_auth, google_token, google_revoke, drive_api and
  // drive_upload at this fake.
  void point(Endpoints& endpoints) const;

  // The user approving the consent page: a one-time code for the exchange.
  std::string grant_code(const Consent& consent);
  // A refresh token the token endpoint accepts.
  void add_refresh_token(const std::string& token);
  // Google stops taking the access tokens given so far (each answers 401),
  // though their lifetime has not run out; refreshed ones are taken.
  void refuse_access_tokens();
  // The user removed the app's access: no refresh token is taken any more,
  // and no access token either.
  void remove_grant();

  // Answers the next `count` requests "<METHOD> <path>" (path without query;
  // chunk requests are "PUT /upload/session") with `canned`.
  void answer_next(const std::string& request, Canned canned, int count = 1);
  // Chunk requests wait until release_chunks() (or the fake goes away).
  void hold_chunks();
  void release_chunks();
  // How many chunk requests have arrived so far; wait_for_chunks blocks until
  // at least `count` have.
  void wait_for_chunks(std::size_t count);

  void add_file(File file);
  [[nodiscard]] std::vector<File> files() const;
  [[nodiscard]] std::vector<Request> requests() const;
  [[nodiscard]] std::vector<Request> requests_to(const std::string& method, const std::string& path) const;
  [[nodiscard]] std::vector<std::string> revoked() const;
  // The metadata of every upload opened.
  [[nodiscard]] std::vector<nlohmann::json> upload_metadata() const;
  // The body bytes that downloads handed to the connection, in all.
  [[nodiscard]] std::uint64_t download_bytes_sent() const;

  // Settings of the answers, changed before or between requests.
  void set_expires_in(std::int64_t seconds);
  void set_gives_refresh_token(bool gives);
  void set_account(std::optional<std::string> email);
  void set_page_size(std::size_t size);
  void set_created_time(std::string rfc3339);      // of files uploaded from now on
  void set_upload_location(std::string location);  // instead of its own session address
  // Downloads announce the whole file but send only its first `bytes`, then
  // drop the connection, as a network that goes away mid-way.
  void cut_downloads_after(std::size_t bytes);
  // Downloads answer their status and then wait before the body until
  // release_downloads() (or the fake goes away), as a slow network does.
  void hold_downloads();
  void release_downloads();

 private:
  struct Session {
    std::string name;
    nlohmann::json app_properties;
    std::string received;
  };

  void serve(const httplib::Request& request, httplib::Response& response);
  void answer_scripted(const Canned& canned, const std::string& chunk_path, httplib::Response& response);
  void token(const HttpFields& form, httplib::Response& response);
  bool authorised(const httplib::Request& request, httplib::Response& response);
  void list(const httplib::Request& request, httplib::Response& response);
  void open_upload(const httplib::Request& request, httplib::Response& response);
  void receive_chunk(const httplib::Request& request, httplib::Response& response);
  void download(const File& file, httplib::Response& response);

  mutable std::mutex mutex_;
  std::condition_variable chunks_changed_;
  std::map<std::string, Consent> codes_;                         // guarded by mutex_
  std::set<std::string> refresh_tokens_;                         // guarded by mutex_
  std::set<std::string> access_tokens_;                          // guarded by mutex_
  std::map<std::string, std::deque<Canned>> scripted_;           // guarded by mutex_
  std::vector<File> files_;                                      // guarded by mutex_
  std::map<std::string, Session> sessions_;                      // guarded by mutex_
  std::vector<Request> requests_;                                // guarded by mutex_
  std::vector<std::string> revoked_;                             // guarded by mutex_
  std::vector<nlohmann::json> upload_metadata_;                  // guarded by mutex_
  bool holding_chunks_ = false;                                  // guarded by mutex_
  bool stopping_ = false;                                        // guarded by mutex_
  std::size_t chunks_seen_ = 0;                                  // guarded by mutex_
  std::uint64_t next_number_ = 1;                                // guarded by mutex_
  std::int64_t expires_in_ = 3599;                               // guarded by mutex_
  bool gives_refresh_token_ = true;                              // guarded by mutex_
  std::optional<std::string> account_ = "asha.rao@example.com";  // guarded by mutex_
  std::size_t page_size_ = 100;                                  // guarded by mutex_
  std::string created_time_ = "2025-12-06T05:46:40.000Z";        // guarded by mutex_
  std::optional<std::string> upload_location_;                   // guarded by mutex_
  std::optional<std::size_t> download_cut_;                      // guarded by mutex_
  // Shared with the downloads' body writers, which run outside mutex_.
  struct DownloadGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;  // guarded by mutex
    std::atomic<std::uint64_t> sent{0};
  };
  std::shared_ptr<DownloadGate> downloads_ = std::make_shared<DownloadGate>();
  LoopbackServer server_;                                        // last: stops before the state above goes
};

// name=value pairs of a form-encoded text, decoded, in order.
HttpFields decode_form(const std::string& text);

// The S256 code challenge of `verifier` (base64url of its SHA-256), computed
// here without the code under test.
std::string s256_challenge(const std::string& verifier);

}  // namespace corvane::testing
