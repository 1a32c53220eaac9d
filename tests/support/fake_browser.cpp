/*
 * Plays the browser in a sign-in: when the app opens the consent address, open parses its query
 * into a consent record, gets a code from the fake Google where the chosen outcome needs one, and
 * sends the redirect to the loopback port named in redirect_uri. Each request is sent before open
 * returns and its answer is read on a thread of its own; answers joins those threads, and the
 * destructor calls it so no thread is left running. One mutex guards every setting and record.
 */
#include "support/fake_browser.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace corvane::testing {

namespace {

// Returns the first value with that name, or an empty text when the query lacks it.
std::string field(const HttpFields& fields, const std::string& name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

// Reads until the listener closes the connection or the read fails, so an answer is complete only
// once the app closes its side.
std::string read_all(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

FakeBrowser::FakeBrowser(FakeGoogle& google, RecordingOpener& opener) : google_(google) {
  opener.on_open = [this](const std::string& url) { open(url); };
}

FakeBrowser::~FakeBrowser() { (void)answers(); }

void FakeBrowser::choose(Choice choice) {
  std::lock_guard lock(mutex_);
  choice_ = choice;
}

void FakeBrowser::ask_favicon_first() {
  std::lock_guard lock(mutex_);
  favicon_first_ = true;
}

std::optional<FakeGoogle::Consent> FakeBrowser::consent() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

std::vector<std::string> FakeBrowser::answers() {
  std::vector<std::thread> readers;
  {
    std::lock_guard lock(mutex_);
    // The threads are taken out under the lock but joined outside it, so a concurrent send is not
    // blocked while they finish; answers_ is kept, so a later call still returns every answer.
    readers.swap(readers_);
  }
  for (std::thread& reader : readers) reader.join();
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const auto& answer : answers_) texts.push_back(*answer);
  return texts;
}

void FakeBrowser::open(const std::string& url) {
  const auto question = url.find('?');
  const HttpFields query = decode_form(question == std::string::npos ? std::string() : url.substr(question + 1));
  FakeGoogle::Consent consent{field(query, "client_id"), field(query, "redirect_uri"), field(query, "code_challenge"),
                              field(query, "state")};
  Choice choice;
  bool favicon_first;
  {
    std::lock_guard lock(mutex_);
    consent_ = consent;
    choice = choice_;
    favicon_first = favicon_first_;
  }
  // With stay_away the consent is still recorded, but nothing reaches the listener.
  if (choice == Choice::stay_away) return;

  const std::string prefix = "http://127.0.0.1:";
  if (!consent.redirect_uri.starts_with(prefix)) throw std::runtime_error("redirect_uri not on 127.0.0.1");
  const int port = std::stoi(consent.redirect_uri.substr(prefix.size()));
  if (favicon_first) send(port, "/favicon.ico");

  HttpFields redirect;
  switch (choice) {
    case Choice::approve:
      redirect = {{"state", consent.state}, {"code", google_.grant_code(consent)}, {"scope", "drive.appdata"}};
      break;
    case Choice::refuse:
      redirect = {{"error", "access_denied"}, {"state", consent.state}};
      break;
    case Choice::wrong_state:
      // One appended character makes the state differ from the app's while the code stays valid.
      redirect = {{"state", consent.state + "x"}, {"code", google_.grant_code(consent)}};
      break;
    case Choice::no_state:
      redirect = {{"code", google_.grant_code(consent)}};
      break;
    case Choice::stay_away:
      break;
  }
  send(port, "/?" + form_encode_fields(redirect));
}

void FakeBrowser::send(int port, const std::string& target) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) ::close(fd);
    throw std::runtime_error("the browser could not reach the app's listener");
  }
  const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                              "\r\nUser-Agent: FakeBrowser\r\nConnection: close\r\n\r\n";
  (void)::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  // The text is shared by the list and the reader thread, so it outlives whichever finishes first;
  // pushing it under the lock keeps answers in sending order.
  auto answer = std::make_shared<std::string>();
  std::lock_guard lock(mutex_);
  answers_.push_back(answer);
  readers_.emplace_back([fd, answer] {
    *answer = read_all(fd);
    ::close(fd);
  });
}

}  // namespace corvane::testing
