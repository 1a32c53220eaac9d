#include "shell/bridge_words.h"

#include <sodium.h>

#include <cstring>

namespace corvane {

namespace {

// Scripts run in the app's own JavaScript context, where no page script runs.
constexpr const char* kListToWords = "(list) => Array.isArray(list) ? Int32Array.from(list) : null";
constexpr const char* kWordsToList = "(words) => Array.from(words)";
constexpr const char* kWipeList = "(list) => { if (Array.isArray(list)) list.fill(0); }";

GObjectPtr<JSCValue> call_script(JSCContext* context, const char* function, JSCValue* argument) {
  auto script = GObjectPtr<JSCValue>::adopt(jsc_context_evaluate(context, function, -1));
  return GObjectPtr<JSCValue>::adopt(jsc_value_function_call(script.get(), JSC_TYPE_VALUE, argument, G_TYPE_NONE));
}

std::span<std::uint8_t> typed_array_bytes(JSCValue* array) {
  gsize length = 0;
  void* data = jsc_value_typed_array_get_data(array, &length);
  if (data == nullptr) return {};
  return {static_cast<std::uint8_t*>(data), jsc_value_typed_array_get_size(array)};
}

}  // namespace

MessageWords::MessageWords(JSCValue* message) : message_(message) {
  if (!jsc_value_is_array(message)) return;
  words_ = call_script(jsc_value_get_context(message), kListToWords, message);
  if (!jsc_value_is_typed_array(words_.get())) {
    words_ = {};
    return;
  }
  bytes_ = typed_array_bytes(words_.get());
  if (bytes_.size() < sizeof(std::uint32_t)) return;
  std::uint32_t length = 0;
  std::memcpy(&length, bytes_.data(), sizeof length);
  // A length the words cannot hold reads as no text.
  if (length > bytes_.size() - sizeof length) return;
  text_ = std::string_view(reinterpret_cast<const char*>(bytes_.data() + sizeof length), length);
}

MessageWords::~MessageWords() {
  if (!bytes_.empty()) sodium_memzero(bytes_.data(), bytes_.size());
  if (words_.get() != nullptr) wipe_words(message_);
}

GObjectPtr<JSCValue> new_reply_words(JSCContext* context, std::string_view text) {
  const std::uint32_t length = static_cast<std::uint32_t>(text.size());
  const gsize word_count = 1 + (text.size() + 3) / 4;
  auto words = GObjectPtr<JSCValue>::adopt(jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_INT32, word_count));
  std::span<std::uint8_t> bytes = typed_array_bytes(words.get());
  std::memcpy(bytes.data(), &length, sizeof length);
  std::memcpy(bytes.data() + sizeof length, text.data(), text.size());
  auto list = call_script(context, kWordsToList, words.get());
  sodium_memzero(bytes.data(), bytes.size());
  return list;
}

void wipe_words(JSCValue* list) { (void)call_script(jsc_value_get_context(list), kWipeList, list); }

}  // namespace corvane
