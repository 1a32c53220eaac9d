// WipedOnExit: overwrites a text that carried a secret (a password, a
// recovery key) with zeros when the scope that used it ends, so the
// argument a command was given does not outlive the command.
#pragma once

#include <sodium.h>

#include <string>

namespace corvane {

class WipedOnExit {
 public:
  explicit WipedOnExit(std::string& text) : text_(text) {}
  WipedOnExit(const WipedOnExit&) = delete;
  WipedOnExit& operator=(const WipedOnExit&) = delete;
  ~WipedOnExit() { sodium_memzero(text_.data(), text_.size()); }

 private:
  std::string& text_;
};

}  // namespace corvane
