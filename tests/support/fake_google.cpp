/*
 * Serves Google's token exchange, revocation and Drive calls over a loopback server, sending every
 * request through serve. serve records each request, applies any scripted answer, and otherwise
 * routes it to the token grant, a bearer-checked Drive handler, resumable-upload chunk receipt or
 * a download. One mutex_ guards all the tables: codes, tokens, files, sessions, scripts and
 * recorded requests. It also guards next_number_, the single counter that keeps every code, token,
 * session and file id distinct. Chunk requests can be parked on chunks_changed_, and download
 * bodies are written after serve returns, through a separately locked gate.
 */
#include "support/fake_google.h"

#include <sodium.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace corvane::testing {

namespace {

// Prefix of the session addresses that open_upload hands out; a PUT under it is a chunk, and the
// rest of the path is the session key.
constexpr const char* kSessionPath = "/upload/session/";

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes form encoding: '+' becomes a space and %XY becomes a byte, while a '%' without two hex
// digits after it stays literal, so "50%" stays "50%" and "%41b" becomes "Ab".
std::string form_decode_part(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Gives the first exact match or empty, so an absent field and an empty one look the same to the
// token and revoke checks.
std::string field(const HttpFields& fields, const std::string& name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

void answer_json(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json; charset=UTF-8");
}

void refuse_grant(httplib::Response& response) {
  answer_json(response, 400, {{"error", "invalid_grant"}, {"error_description", "Bad Request"}});
}

// size is a decimal string, listed_size when it is set, so a file can report a size that differs
// from what a download sends.
nlohmann::json file_json(const FakeGoogle::File& file) {
  nlohmann::json json{{"id", file.id},
                      {"name", file.name},
                      {"size", file.listed_size.value_or(std::to_string(file.content.size()))},
                      {"appProperties", file.app_properties}};
  if (file.created_time) json["createdTime"] = *file.created_time;
  return json;
}

// "bytes <first>-<last>/<size>"
struct ContentRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::uint64_t size = 0;
};

std::optional<ContentRange> read_content_range(const std::string& text) {
  ContentRange range;
  if (std::sscanf(text.c_str(), "bytes %" SCNu64 "-%" SCNu64 "/%" SCNu64, &range.first, &range.last, &range.size) != 3)
    return std::nullopt;
  return range;
}

}  // namespace

// Splits on '&', skips empty pairs, and cuts each pair at its first '='; "a=1&&b&c=x%3Dy" gives
// (a,1), (b,"") and (c,"x=y").
HttpFields decode_form(const std::string& text) {
  HttpFields fields;
  std::string_view rest = text;
  while (!rest.empty()) {
    const auto end = std::min(rest.find('&'), rest.size());
    std::string_view pair = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    fields.emplace_back(form_decode_part(pair.substr(0, equals)),
                        equals == std::string_view::npos ? std::string() : form_decode_part(pair.substr(equals + 1)));
  }
  return fields;
}

// Bits enter 8 at a time and leave 6 at a time, so at most 13 are pending. SHA-256's 256 bits give
// 42 full characters with 4 bits left over, and those are shifted up by 2 to form a 43rd
// character, with no padding.
std::string s256_challenge(const std::string& verifier) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size());
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string text;
  std::uint32_t bits = 0;
  int count = 0;
  for (unsigned char byte : digest) {
    bits = (bits << 8) | byte;
    count += 8;
    while (count >= 6) {
      count -= 6;
      text.push_back(kAlphabet[(bits >> count) & 0x3F]);
    }
  }
  if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 0x3F]);
  return text;
}

std::string FakeGoogle::Request::header(const std::string& name) const { return field(headers, name); }

// Every method on every path goes to serve, so routing and recording happen in one place.
FakeGoogle::FakeGoogle() {
  auto handler = [this](const httplib::Request& request, httplib::Response& response) { serve(request, response); };
  server_.routes().Get(".*", handler);
  server_.routes().Post(".*", handler);
  server_.routes().Put(".*", handler);
  server_.routes().Delete(".*", handler);
  server_.start();
}

// stopping_ and the download gate are released before server_.stop(), so no held chunk request or
// body writer is left waiting while the server stops.
FakeGoogle::~FakeGoogle() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    chunks_changed_.notify_all();
  }
  release_downloads();
  server_.stop();
}

// All five endpoints share one base URL; serve tells them apart by method and path alone.
void FakeGoogle::point(Endpoints& endpoints) const {
  for (std::string* endpoint : {&endpoints.google_auth, &endpoints.google_token, &endpoints.google_revoke,
                                &endpoints.drive_api, &endpoints.drive_upload}) {
    *endpoint = base_url();
  }
}

// A code works once: token erases it on first use, whether or not the exchange then succeeds.
std::string FakeGoogle::grant_code(const Consent& consent) {
  std::lock_guard lock(mutex_);
  std::string code = "4/code-" + std::to_string(next_number_++);
  codes_[code] = consent;
  return code;
}

void FakeGoogle::add_refresh_token(const std::string& token) {
  std::lock_guard lock(mutex_);
  refresh_tokens_.insert(token);
}

void FakeGoogle::refuse_access_tokens() {
  std::lock_guard lock(mutex_);
  access_tokens_.clear();
}

void FakeGoogle::remove_grant() {
  std::lock_guard lock(mutex_);
  access_tokens_.clear();
  refresh_tokens_.clear();
}

// serve takes one queued answer per matching request, oldest first, so a count of 2 covers the
// next two such requests.
void FakeGoogle::answer_next(const std::string& request, Canned canned, int count) {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < count; ++i) scripted_[request].push_back(canned);
}

void FakeGoogle::hold_chunks() {
  std::lock_guard lock(mutex_);
  holding_chunks_ = true;
}

void FakeGoogle::release_chunks() {
  std::lock_guard lock(mutex_);
  holding_chunks_ = false;
  chunks_changed_.notify_all();
}

void FakeGoogle::wait_for_chunks(std::size_t count) {
  std::unique_lock lock(mutex_);
  chunks_changed_.wait(lock, [&] { return chunks_seen_ >= count; });
}

void FakeGoogle::add_file(File file) {
  std::lock_guard lock(mutex_);
  files_.push_back(std::move(file));
}

std::vector<FakeGoogle::File> FakeGoogle::files() const {
  std::lock_guard lock(mutex_);
  return files_;
}

std::vector<FakeGoogle::Request> FakeGoogle::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

// Filters a copy taken under the lock; the path matches by prefix, so "/drive/v3/files" also
// matches "/drive/v3/files/<id>".
std::vector<FakeGoogle::Request> FakeGoogle::requests_to(const std::string& method, const std::string& path) const {
  std::vector<Request> matching;
  for (const Request& request : requests()) {
    if (request.method == method && request.path.starts_with(path)) matching.push_back(request);
  }
  return matching;
}

std::vector<std::string> FakeGoogle::revoked() const {
  std::lock_guard lock(mutex_);
  return revoked_;
}

std::vector<nlohmann::json> FakeGoogle::upload_metadata() const {
  std::lock_guard lock(mutex_);
  return upload_metadata_;
}

std::uint64_t FakeGoogle::download_bytes_sent() const { return downloads_->sent.load(); }

void FakeGoogle::hold_downloads() {
  std::lock_guard lock(downloads_->mutex);
  downloads_->holding = true;
}

void FakeGoogle::release_downloads() {
  std::lock_guard lock(downloads_->mutex);
  downloads_->holding = false;
  downloads_->changed.notify_all();
}

void FakeGoogle::set_expires_in(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
  expires_in_ = seconds;
}

void FakeGoogle::set_gives_refresh_token(bool gives) {
  std::lock_guard lock(mutex_);
  gives_refresh_token_ = gives;
}

void FakeGoogle::set_account(std::optional<std::string> email) {
  std::lock_guard lock(mutex_);
  account_ = std::move(email);
}

void FakeGoogle::set_page_size(std::size_t size) {
  std::lock_guard lock(mutex_);
  page_size_ = size;
}

void FakeGoogle::set_created_time(std::string rfc3339) {
  std::lock_guard lock(mutex_);
  created_time_ = std::move(rfc3339);
}

void FakeGoogle::set_upload_location(std::string location) {
  std::lock_guard lock(mutex_);
  upload_location_ = std::move(location);
}

void FakeGoogle::cut_downloads_after(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  download_cut_ = bytes;
}

// The request is recorded first, so scripted, refused and held requests all appear in requests();
// the lock is held throughout, except while a held chunk waits.
void FakeGoogle::serve(const httplib::Request& request, httplib::Response& response) {
  std::unique_lock lock(mutex_);
  const bool is_chunk = request.method == "PUT" && request.path.starts_with(kSessionPath);
  Request seen{request.method,
               request.path,
               request.target,
               request.get_header_value("Authorization"),
               request.get_header_value("Content-Range"),
               {},
               request.body.size(),
               {}};
  for (const auto& [name, value] : request.headers) seen.headers.emplace_back(name, value);
  if (request.method == "POST" && (request.path == "/token" || request.path == "/revoke")) {
    seen.form = decode_form(request.body);
  }
  requests_.push_back(seen);
  // Counting and notifying before the wait lets wait_for_chunks see a chunk that is then held;
  // stopping_ frees held chunks on destruction.
  if (is_chunk) {
    ++chunks_seen_;
    chunks_changed_.notify_all();
    chunks_changed_.wait(lock, [this] { return !holding_chunks_ || stopping_; });
  }

  // All chunk requests share one script key, whatever their session.
  const std::string key = request.method + " " + (is_chunk ? std::string("/upload/session") : request.path);
  if (auto scripted = scripted_.find(key); scripted != scripted_.end() && !scripted->second.empty()) {
    Canned canned = scripted->second.front();
    scripted->second.pop_front();
    // An as_usual entry is used up but falls through to the normal handling below.
    if (!canned.as_usual) return answer_scripted(canned, is_chunk ? request.path : std::string(), response);
  }

  if (request.method == "POST" && request.path == "/token") return token(seen.form, response);
  // Revoking drops only the refresh token, so issued access tokens stay accepted; an unknown token
  // still gets 200.
  if (request.method == "POST" && request.path == "/revoke") {
    const std::string revoked = field(seen.form, "token");
    revoked_.push_back(revoked);
    refresh_tokens_.erase(revoked);
    response.status = 200;
    return;
  }
  // Chunks are routed before the bearer check because receive_chunk answers a bad token with its
  // own 404.
  if (is_chunk) return receive_chunk(request, response);
  if (!authorised(request, response)) return;
  if (request.method == "POST" && request.path == "/upload/drive/v3/files") return open_upload(request, response);
  if (request.method == "GET" && request.path == "/drive/v3/about") {
    nlohmann::json user = nlohmann::json::object();
    if (account_) user["emailAddress"] = *account_;
    return answer_json(response, 200, {{"user", user}});
  }
  if (request.method == "GET" && request.path == "/drive/v3/files") return list(request, response);

  const std::string files_prefix = "/drive/v3/files/";
  // The id is the rest of the path, matched exactly; the lookup comes before the method check, so
  // an unknown id gets 404 for any method.
  if (request.path.starts_with(files_prefix)) {
    const std::string id = request.path.substr(files_prefix.size());
    auto file = std::ranges::find(files_, id, &File::id);
    if (file == files_.end()) {
      return answer_json(response, 404, {{"error", {{"code", 404}, {"message", "File not found: " + id + "."}}}});
    }
    if (request.method == "DELETE") {
      files_.erase(file);
      response.status = 204;
      return;
    }
    if (request.method == "GET" && request.get_param_value("alt") == "media") return download(*file, response);
    if (request.method == "GET") return answer_json(response, 200, file_json(*file));
  }
  // Unrouted requests, and methods other than GET and DELETE on a known file, end here with a body
  // that is not JSON.
  response.status = 404;
  response.set_content("<html>not here</html>", "text/html");
}

// whole is announced as the length, and sent may be less. Example: 102400 bytes of content cut at
// 70000 sends pieces of 65536 and 4464 bytes. The provider then returns false at offset 70000, and
// the connection ends short of the announced length.
void FakeGoogle::download(const File& file, httplib::Response& response) {
  response.status = 200;
  const std::size_t whole = file.content.size() + file.sent_past_content;
  const std::size_t sent = download_cut_ ? std::min(*download_cut_, whole) : whole;
  // Served in pieces, counted as they are handed over, so a test sees how
  // far a download went before the app stopped reading; the rest of an
  // announced length never sent drops the connection.
  response.set_content_provider(
      whole, "application/zip",
      [content = file.content, sent, gate = downloads_](size_t offset, size_t, httplib::DataSink& sink) {
        // The lambda owns a copy of content and a share of the gate, since it runs after serve
        // returns; it touches no field guarded by mutex_.
        constexpr std::size_t kPiece = 64 * 1024;
        if (offset >= sent) return false;
        {
          std::unique_lock lock(gate->mutex);
          // The gate is checked before each piece, so hold_downloads can stop a download between
          // pieces.
          gate->changed.wait(lock, [&gate] { return !gate->holding; });
        }
        const std::size_t length = std::min(kPiece, sent - offset);
        std::string piece = offset < content.size() ? content.substr(offset, length) : std::string();
        // Bytes past the content, from sent_past_content, go out as zeros.
        piece.resize(length, '\0');
        gate->sent.fetch_add(length);
        return sink.write(piece.data(), piece.size());
      });
}

void FakeGoogle::answer_scripted(const Canned& canned, const std::string& chunk_path, httplib::Response& response) {
  // A bare 308 means nothing arrived, so the session's received bytes are cleared and the next
  // chunk must start at 0; a 308 with headers leaves them.
  if (!chunk_path.empty() && canned.status == 308 && canned.headers.empty()) {
    sessions_[chunk_path.substr(std::string(kSessionPath).size())].received.clear();
  }
  response.status = canned.status;
  for (const auto& [name, value] : canned.headers) response.set_header(name, value);
  response.set_content(canned.body, "application/json; charset=UTF-8");
}

void FakeGoogle::token(const HttpFields& form, httplib::Response& response) {
  const std::string grant = field(form, "grant_type");
  nlohmann::json answer{{"expires_in", expires_in_}, {"token_type", "Bearer"}};
  if (grant == "authorization_code") {
    auto consent = codes_.find(field(form, "code"));
    if (consent == codes_.end()) return refuse_grant(response);
    const Consent asked = consent->second;
    // Erased before the checks, so an exchange that fails them still spends the code.
    codes_.erase(consent);
    if (asked.client_id != field(form, "client_id") || asked.redirect_uri != field(form, "redirect_uri") ||
        asked.challenge != s256_challenge(field(form, "code_verifier"))) {
      return refuse_grant(response);
    }
    if (gives_refresh_token_) {
      const std::string refresh = "1//refresh-" + std::to_string(next_number_++);
      refresh_tokens_.insert(refresh);
      answer["refresh_token"] = refresh;
    }
  } else if (grant == "refresh_token") {
    // A refresh grant returns a new access token but no new refresh token; the old refresh token
    // stays valid.
    if (!refresh_tokens_.contains(field(form, "refresh_token"))) return refuse_grant(response);
  } else {
    return answer_json(response, 400, {{"error", "unsupported_grant_type"}});
  }
  const std::string access = "ya29.access-" + std::to_string(next_number_++);
  access_tokens_.insert(access);
  answer["access_token"] = access;
  answer_json(response, 200, answer);
}

bool FakeGoogle::authorised(const httplib::Request& request, httplib::Response& response) {
  const std::string header = request.get_header_value("Authorization");
  // The token is everything after the 7 characters of "Bearer ", matched exactly against tokens
  // issued and not since cleared.
  if (header.starts_with("Bearer ") && access_tokens_.contains(header.substr(7))) return true;
  answer_json(response, 401,
              {{"error",
                {{"code", 401},
                 {"message", "Request had invalid authentication credentials."},
                 {"status", "UNAUTHENTICATED"}}}});
  return false;
}

// Pages run over a newest-first copy, comparing created_time as text, with files lacking one
// sorted last. The token is the start index in decimal: 250 files at page size 100 give tokens
// "100" and "200", and the page from 200 has none.
void FakeGoogle::list(const httplib::Request& request, httplib::Response& response) {
  std::vector<File> sorted = files_;
  std::ranges::stable_sort(
      sorted, [](const File& a, const File& b) { return a.created_time.value_or("") > b.created_time.value_or(""); });
  const std::size_t start =
      request.has_param("pageToken") ? std::strtoul(request.get_param_value("pageToken").c_str(), nullptr, 10) : 0;
  nlohmann::json page{{"files", nlohmann::json::array()}};
  for (std::size_t i = start; i < sorted.size() && i < start + page_size_; ++i) {
    page["files"].push_back(file_json(sorted[i]));
  }
  if (start + page_size_ < sorted.size()) page["nextPageToken"] = std::to_string(start + page_size_);
  answer_json(response, 200, page);
}

void FakeGoogle::open_upload(const httplib::Request& request, httplib::Response& response) {
  const nlohmann::json metadata = nlohmann::json::parse(request.body, nullptr, false);
  upload_metadata_.push_back(metadata);
  const std::string session = std::to_string(next_number_++);
  sessions_[session] =
      Session{metadata.value("name", ""), metadata.value("appProperties", nlohmann::json::object()), {}};
  response.status = 200;
  // The Location is the session's own chunk address unless set_upload_location replaced it.
  response.set_header("Location", upload_location_.value_or(base_url() + kSessionPath + session));
}

void FakeGoogle::receive_chunk(const httplib::Request& request, httplib::Response& response) {
  auto session = sessions_.find(request.path.substr(std::string(kSessionPath).size()));
  auto range = read_content_range(request.get_header_value("Content-Range"));
  const std::string header = request.get_header_value("Authorization");
  // A chunk needs a known session, a parsable Content-Range and a current bearer token, or it gets
  // 404.
  if (session == sessions_.end() || !range || !header.starts_with("Bearer ") ||
      !access_tokens_.contains(header.substr(7))) {
    return answer_json(response, 404, {{"error", {{"code", 404}, {"message", "No such upload."}}}});
  }
  std::string& received = session->second.received;
  // first may overlap what was kept but not leave a gap, and the range's length must equal the
  // body's.
  if (range->first > received.size() || range->last + 1 - range->first != request.body.size()) {
    return answer_json(response, 400, {{"error", {{"code", 400}, {"message", "Bad Content-Range."}}}});
  }
  // Truncating to first lets a resent chunk overwrite the overlap. Example: with 10 bytes held,
  // "bytes 5-14/20" carrying a 10-byte body keeps 5, appends to reach 15, and answers 308 with
  // Range bytes=0-14.
  received.resize(range->first);
  received += request.body;
  if (received.size() < range->size) {
    response.status = 308;
    response.set_header("Range", "bytes=0-" + std::to_string(received.size() - 1));
    return;
  }
  // The finished upload becomes a file with a new id and the current created_time_; the session is
  // dropped, so a later chunk to it gets 404.
  File file{"file-" + std::to_string(next_number_++), session->second.name, created_time_,
            session->second.app_properties, received};
  files_.push_back(file);
  sessions_.erase(session);
  answer_json(response, 200, file_json(file));
}

}  // namespace corvane::testing
