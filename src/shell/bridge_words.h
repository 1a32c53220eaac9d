// The bridge's texts carried as lists of 32-bit numbers.
//
// WebKit turns every message and reply that crosses between the page and the
// app into a JavaScriptCore value in the app's process. A string stays in
// JavaScriptCore's heap, out of reach of any wiping, until its memory is used
// again, and WebKit's bridge carries no ArrayBuffer (one arrives as {}). A
// list of numbers can be wiped in place, and WebKit's own copy of it holds
// numbers, not text. So the bridge script and this side send a text of up to
// kBridgeWordsLimit bytes as [byte length, word, word, ...], its UTF-8 packed
// four bytes to a little-endian word (the order of every machine the app is
// built for, read here in place), and wipe the list once read.
// A longer text (a large read, a spreadsheet's bytes) goes as a string:
// a list costs WebKit about two microseconds per word each way, a call at
// the limit some 7 to 10 ms more than as a string.
//
// All of it runs on the main thread, in the context of the message.
#pragma once

#include <jsc/jsc.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "shell/gobject_ptr.h"

namespace corvane {

// The same limit stands in bridge.js.
inline constexpr std::size_t kBridgeWordsLimit = 16 * 1024;

// The text a message carries as a list of words, in a copy of its own. When
// this goes, the copy and the message's list are wiped. A message that is
// not a list carries none (text() is empty, is_words() false); nor does a
// list that is empty, longer than a text at the limit needs, or whose length
// word is more than its words hold (is_words() true).
class MessageWords {
 public:
  explicit MessageWords(JSCValue* message);
  MessageWords(const MessageWords&) = delete;
  MessageWords& operator=(const MessageWords&) = delete;
  ~MessageWords();

  [[nodiscard]] bool is_words() const { return is_words_; }
  [[nodiscard]] std::string_view text() const { return text_; }

 private:
  JSCValue* message_;
  bool is_words_ = false;
  GObjectPtr<JSCValue> words_;  // an Int32Array over this side's memory, the list copied in
  std::span<std::uint8_t> bytes_;
  std::string_view text_;
};

// `text` as a list of words in `context`; the copies made on the way are
// wiped before this returns. REQUIRES: text.size() <= kBridgeWordsLimit
// (a length word holds less than 4 GiB).
[[nodiscard]] GObjectPtr<JSCValue> new_reply_words(JSCContext* context, std::string_view text);

// Overwrites every element of a list made by new_reply_words with 0, once
// WebKit has taken its copy.
void wipe_words(JSCValue* list);

}  // namespace corvane
