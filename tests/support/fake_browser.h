// FakeBrowser: plays the user's browser in a Google sign-in. Attached to a
// RecordingOpener, it reads the consent page's address when the app opens
// it, lets FakeGoogle decide the outcome, and delivers the redirect to the
// app's own loopback listener, as a real browser would.
//
// The requests are connected and sent before open() returns, so they are
// waiting for the app's listener when it starts accepting; the answers are
// read on threads of their own.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_google.h"
#include "support/fake_platform.h"

namespace corvane::testing {

class FakeBrowser {
 public:
  enum class Choice {
    approve,      // the redirect carries the code and the state
    refuse,       // error=access_denied with the state
    wrong_state,  // the code with another state
    no_state,     // the code without a state
    stay_away,    // the user closes the tab: nothing reaches the listener
  };

  FakeBrowser(FakeGoogle& google, RecordingOpener& opener);
  FakeBrowser(const FakeBrowser&) = delete;
  FakeBrowser& operator=(const FakeBrowser&) = delete;
  ~FakeBrowser();

  void choose(Choice choice);
  // Ask for /favicon.ico before delivering the redirect.
  void ask_favicon_first();

  // The consent page's address parameters of the last sign-in.
  [[nodiscard]] std::optional<FakeGoogle::Consent> consent() const;
  // The raw answers the listener gave, in the order the requests were sent
  // (waits for all of them).
  [[nodiscard]] std::vector<std::string> answers();

 private:
  void open(const std::string& url);
  void send(int port, const std::string& target);

  FakeGoogle& google_;
  mutable std::mutex mutex_;
  Choice choice_ = Choice::approve;                    // guarded by mutex_
  bool favicon_first_ = false;                         // guarded by mutex_
  std::optional<FakeGoogle::Consent> consent_;         // guarded by mutex_
  std::vector<std::thread> readers_;                   // guarded by mutex_
  std::vector<std::shared_ptr<std::string>> answers_;  // guarded by mutex_
};

}  // namespace corvane::testing
