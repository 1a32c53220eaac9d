#include "devhost_server.h"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <future>
#include <optional>
#include <variant>

#include "folder_page.h"
#include "runtime/dispatcher.h"
#include "shell/bridge_protocol.h"
#include "shell/content_security_policy.h"
#include "shell/page_files.h"
#include "stack_scrub.h"

namespace corvane {
// Generated from tools/devhost/bridge.js by cmake/embed.cmake.
std::span<const EmbeddedFile> devhost_scripts();
}  // namespace corvane

namespace corvane::devhost {

namespace {

constexpr const char* kJson = "application/json";
constexpr const char* kBridgePath = "/__corvane/bridge.js";
// Page calls may wait on long commands; each holds a thread while it waits.
constexpr std::size_t kServerThreads = 32;

// Only the first @TOKEN@ in the first embedded script is replaced.
std::string bridge_script(const std::string& token) {
  std::string script(devhost_scripts().front().text());
  const std::string placeholder = "@TOKEN@";
  script.replace(script.find(placeholder), placeholder.size(), token);
  return script;
}

// index.html with the bridge script loaded first (the page's own module
// script runs only after the document is parsed).
std::string index_with_bridge(std::string_view index, const std::string& token) {
  // The tag goes just before </head>, or at the very start when there is no </head>. The token in
  // the src query lets the script's GET pass the pre-routing check.
  std::string html(index);
  const std::string tag = std::string("<script src=\"") + kBridgePath + "?token=" + token + "\"></script>\n  ";
  const auto head_end = html.find("</head>");
  html.insert(head_end == std::string::npos ? 0 : head_end, tag);
  return html;
}

// The length check must come first because sodium_memcmp compares a single length. An empty given
// text never matches the non-empty expected one.
bool same_text(std::string_view given, std::string_view expected) {
  return given.size() == expected.size() && sodium_memcmp(given.data(), expected.data(), given.size()) == 0;
}

void answer_json(httplib::Response& response, const std::string& json, int status = 200) {
  response.status = status;
  response.set_content(json, kJson);
}

// The reply to a command, sent as its parts: the value's text goes out as the
// command wrote it, neither copied into the response nor compressed (the
// host answers on loopback only).
void answer_reply(httplib::Response& response, BridgeReply reply) {
  // The size is taken before the move and is the total of head, value and tail announced to the
  // client.
  const std::size_t size = reply.size();
  auto parts = std::make_shared<const BridgeReply>(std::move(reply));
  // The provider may be called with a later offset, so parts the offset covers are skipped whole.
  // For example, with a 10-byte head and offset 12, writing starts at byte 2 of the value.
  // Returning false when the sink refuses stops the response.
  response.set_content_provider(size, kJson, [parts](std::size_t offset, std::size_t, httplib::DataSink& sink) {
    for (std::string_view part : {parts->head, std::string_view(parts->value), BridgeReply::kTail}) {
      if (offset >= part.size()) {
        offset -= part.size();
        continue;
      }
      if (!sink.write(part.data() + offset, part.size() - offset)) return false;
      offset = 0;
    }
    return true;
  });
}

// A page file goes out as it is, with its length stated, which the HTTP
// library never compresses: brotli over the 2 MB script on every load took
// tens of seconds on a busy machine, for a host that answers on loopback only.
void answer_page_file(httplib::Response& response, std::string body, const std::string& type) {
  // The shared pointer keeps the body alive for the provider, which runs after this function
  // returns.
  auto text = std::make_shared<const std::string>(std::move(body));
  response.set_content_provider(text->size(), type, [text](std::size_t offset, std::size_t, httplib::DataSink& sink) {
    return sink.write(text->data() + offset, text->size() - offset);
  });
}

// The body in one buffer of the size it announces (up to kLargestReservedBody):
// a page sends a file as megabytes of text, and a buffer grown as the text
// arrives copies it over and over. None when the connection fails midway.
constexpr std::uint64_t kLargestReservedBody = 256u << 20;

std::optional<std::string> read_body(const httplib::Request& request, const httplib::ContentReader& read) {
  // A missing or non-numeric Content-Length leaves length at 0, because from_chars does not touch
  // it on failure; the body then grows as it arrives.
  const std::string announced = request.get_header_value("Content-Length");
  std::uint64_t length = 0;
  std::from_chars(announced.data(), announced.data() + announced.size(), length);
  std::string body;
  // The cap limits only what is reserved in advance; a longer body is still read in full.
  body.reserve(std::min(length, kLargestReservedBody));
  const bool complete = read([&](const char* data, std::size_t size) {
    body.append(data, size);
    return true;
  });
  // This runs after reading and before the early return, so it happens on both paths.
  scrub_stack_below();
  if (!complete) return std::nullopt;
  return body;
}

// The answer of one command, waited for on this server thread.
Answer run_command(App& app, InvokeRequest call) {
  // The responder holds the promise through a shared pointer, so it can be called after
  // dispatch_command returns; future.get() blocks this server thread until then.
  auto answer = std::make_shared<std::promise<Answer>>();
  auto future = answer->get_future();
  Responder respond = [answer](Answer result) { answer->set_value(std::move(result)); };
  // A false return means no such command exists, and the error text is built from the command's
  // name.
  if (!dispatch_command(app, call.command, std::move(call.args), std::move(respond))) {
    return std::unexpected(command_not_found_text(call.command));
  }
  return future.get();
}

}  // namespace

// 32 random bytes become 64 lowercase hex characters plus the terminator sodium_bin2hex writes,
// and the raw bytes are zeroed before returning.
std::string random_token() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  sodium_memzero(bytes, sizeof bytes);
  return hex;
}

DevhostServer::DevhostServer(App& app, std::string token, DialogQueue& dialogs, const RecordingOpener& opener,
                             std::filesystem::path page_dir)
    : app_(app),
      token_(std::move(token)),
      dialogs_(dialogs),
      opener_(opener),
      page_dir_(std::move(page_dir)),
      server_(std::make_unique<httplib::Server>()) {
  // The pool is sized so that up to kServerThreads requests can wait inside run_command at once.
  server_->new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  add_routes();
}

DevhostServer::~DevhostServer() { stop(); }

std::expected<std::uint16_t, std::string> DevhostServer::bind(std::uint16_t port) {
  // Port 0 binds any free port, and the port actually bound is returned.
  if (port == 0) {
    int bound = server_->bind_to_any_port("127.0.0.1");
    if (bound <= 0) return std::unexpected(std::string("cannot bind 127.0.0.1"));
    return static_cast<std::uint16_t>(bound);
  }
  if (!server_->bind_to_port("127.0.0.1", port)) {
    return std::unexpected("cannot bind 127.0.0.1:" + std::to_string(port));
  }
  return port;
}

// Blocks until stop() is called, and needs a successful bind first.
void DevhostServer::serve() { server_->listen_after_bind(); }

void DevhostServer::stop() { server_->stop(); }

void DevhostServer::add_routes() {
  const std::string expected_header = "Bearer " + token_;
  // Only for the bridge script path does a token query parameter stand in for the header, since a
  // script tag sends no Authorization header. Everywhere else the header must be exactly "Bearer "
  // followed by the token.
  auto authorized = [this, expected_header](const httplib::Request& request) {
    const std::string given =
        request.has_param("token") && request.path == kBridgePath ? "Bearer " + request.get_param_value("token")
                                                                  : request.get_header_value("Authorization");
    return same_text(given, expected_header);
  };
  auto is_protected = [](const httplib::Request& request) {
    // Only GET requests for page files are open; everything else needs the token.
    return request.method != "GET" || request.path == kBridgePath || request.path.starts_with("/test/");
  };

  // Runs before any route: nothing protected happens without the token.
  server_->set_pre_routing_handler([=](const httplib::Request& request, httplib::Response& response) {
    if (!is_protected(request) || authorized(request)) return httplib::Server::HandlerResponse::Unhandled;
    answer_json(response, R"({"error":"unauthorized"})", 401);
    return httplib::Server::HandlerResponse::Handled;
  });
  // The policy header is added to each routed response.
  server_->set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Security-Policy", kContentSecurityPolicy);
  });

  server_->Post("/ipc", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& read) {
    // A body that does not arrive in full, or a text read_invoke_text refuses, gets a 400 with the
    // reason.
    auto body = read_body(request, read);
    if (!body) return answer_json(response, bridge_reply(std::unexpected(std::string("incomplete request"))), 400);
    auto call = read_invoke_text(*body);
    if (!call) return answer_json(response, bridge_reply(std::unexpected(call.error())), 400);
    answer_reply(response, bridge_reply_parts(run_command(app_, std::move(*call))));
  });

  server_->Post("/dialog", [this](const httplib::Request& request, httplib::Response& response) {
    auto call = read_bridge_request(request.body);
    if (!call || !std::holds_alternative<DialogRequest>(*call)) {
      return answer_json(response, bridge_reply(std::unexpected(std::string("invalid dialog request"))), 400);
    }
    // The path from take() is sent as text, or null when take() gives none.
    std::optional<std::string> path = dialogs_.take();
    answer_json(response, bridge_reply(path ? nlohmann::ordered_json(*path) : nlohmann::ordered_json(nullptr)));
  });

  server_->Post("/test/dialog-answers", [this](const httplib::Request& request, httplib::Response& response) {
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, /*allow_exceptions=*/false);
    std::vector<std::optional<std::string>> answers;
    // One element that is neither text nor null makes the whole request invalid, and nothing is
    // queued. For example, {"answers": ["/a", null]} queues two answers and replies 2.
    bool valid = body.is_object() && body.contains("answers") && body["answers"].is_array();
    for (const nlohmann::json& answer : valid ? body["answers"] : nlohmann::json::array()) {
      valid = valid && (answer.is_null() || answer.is_string());
      if (valid) answers.push_back(answer.is_null() ? std::nullopt : std::optional(answer.get<std::string>()));
    }
    if (!valid) {
      return answer_json(response, bridge_reply(std::unexpected(std::string("expected {\"answers\": [path or null]}"))), 400);
    }
    const std::size_t count = answers.size();
    dialogs_.push(std::move(answers));
    answer_json(response, bridge_reply(nlohmann::ordered_json(count)));
  });

  server_->Get("/test/opened", [this](const httplib::Request&, httplib::Response& response) {
    // Returns what the recording opener has recorded, for tests to compare.
    answer_json(response, bridge_reply(nlohmann::ordered_json(opener_.opened())));
  });

  server_->Get(kBridgePath, [this](const httplib::Request&, httplib::Response& response) {
    // The MIME type comes from the script path's extension.
    response.set_content(bridge_script(token_), std::string(mime_type_for(kBridgePath)));
  });

  // This catch-all GET is registered last. It serves the embedded page, or the page folder when
  // --page-dir was given, and answers 404 only when the folder yields no file.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::string path;
    std::string body;
    if (page_dir_.empty()) {
      const EmbeddedFile& file = served_page_file(request.path);
      path = file.path;
      body = file.text();
    } else if (auto file = read_folder_page_file(page_dir_, request.path)) {
      path = std::move(file->path);
      body = std::move(file->body);
    } else {
      return answer_json(response, R"({"error":"the page folder has no index.html"})", 404);
    }
    const std::string type(mime_type_for(path));
    // A request without a token parameter compares an empty text and fails, so index.html loads
    // without the bridge unless the token is in its query.
    if (path == "/index.html" && same_text(request.get_param_value("token"), token_)) body = index_with_bridge(body, token_);
    answer_page_file(response, std::move(body), type);
  });
}

}  // namespace corvane::devhost
