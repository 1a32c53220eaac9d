#include "shell/bridge_words.h"

#include <sodium.h>

#include <cstring>
#include <utility>
#include <vector>

namespace corvane {

namespace {

// The most words a list may hold: the length and a text at the limit.
constexpr std::size_t kMaxWords = 1 + (kBridgeWordsLimit + 3) / 4;

// Scripts run in the app's own JavaScript context, where no page script runs.
constexpr const char* kListIntoWords = "(list, words) => { words.set(list); }";
constexpr const char* kWordsToList = "(words) => Array.from(words)";
constexpr const char* kWipeList = "(list) => { if (Array.isArray(list)) list.fill(0); }";

// The function `source` evaluates to in `context`, compiled once per
// context: compiling it for every message cost the bridge a millisecond or
// two a call. WebKit may replace its context after a while; the functions of
// the one before are let go then.
JSCValue* script_in(JSCContext* context, const char* source) {
  struct Compiled {
    JSCContext* context = nullptr;
    std::vector<std::pair<const char*, GObjectPtr<JSCValue>>> functions;
  };
  static Compiled compiled;  // main thread only
  if (compiled.context != context) compiled = Compiled{context, {}};
  for (auto& [known, function] : compiled.functions) {
    if (known == source) return function.get();
  }
  compiled.functions.emplace_back(source, GObjectPtr<JSCValue>::adopt(jsc_context_evaluate(context, source, -1)));
  return compiled.functions.back().second.get();
}

GObjectPtr<JSCValue> call_script(JSCContext* context, const char* function, JSCValue* first, JSCValue* second = nullptr) {
  JSCValue* script = script_in(context, function);
  return GObjectPtr<JSCValue>::adopt(second == nullptr
                                         ? jsc_value_function_call(script, JSC_TYPE_VALUE, first, G_TYPE_NONE)
                                         : jsc_value_function_call(script, JSC_TYPE_VALUE, first, JSC_TYPE_VALUE,
                                                                   second, G_TYPE_NONE));
}

// An Int32Array over `count` zeroed words of this side's memory, wiped and
// freed when JavaScriptCore lets the array go. Never JavaScriptCore's own
// storage: reading the bytes of an array it allocated makes it copy them
// into a new buffer and leave the old ones, unwiped, in its heap.
struct OwnWords {
  GObjectPtr<JSCValue> array;
  std::span<std::uint8_t> bytes;

  static OwnWords make(JSCContext* context, std::size_t count) {
    auto* memory = new std::vector<std::int32_t>(count);
    const std::size_t size = count * sizeof(std::int32_t);
    auto buffer = GObjectPtr<JSCValue>::adopt(jsc_value_new_array_buffer(context, memory->data(), size, &destroy, memory));
    auto array = GObjectPtr<JSCValue>::adopt(jsc_value_new_typed_array_with_buffer(buffer.get(), JSC_TYPED_ARRAY_INT32, 0, -1));
    return {std::move(array), {reinterpret_cast<std::uint8_t*>(memory->data()), size}};
  }

 private:
  static void destroy(gpointer memory) {
    auto* words = static_cast<std::vector<std::int32_t>*>(memory);
    sodium_memzero(words->data(), words->size() * sizeof(std::int32_t));
    delete words;
  }
};

}  // namespace

MessageWords::MessageWords(JSCValue* message) : message_(message) {
  if (!jsc_value_is_array(message)) return;
  is_words_ = true;
  auto length = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(message, "length"));
  const double count = jsc_value_to_double(length.get());
  // An empty list, or one longer than the page ever sends, carries no text.
  if (!(count >= 1 && count <= kMaxWords)) return;
  OwnWords words = OwnWords::make(jsc_value_get_context(message), static_cast<std::size_t>(count));
  (void)call_script(jsc_value_get_context(message), kListIntoWords, message, words.array.get());
  words_ = std::move(words.array);
  bytes_ = words.bytes;
  std::uint32_t text_length = 0;
  std::memcpy(&text_length, bytes_.data(), sizeof text_length);
  // A length the words cannot hold reads as no text.
  if (text_length > bytes_.size() - sizeof text_length) return;
  text_ = std::string_view(reinterpret_cast<const char*>(bytes_.data() + sizeof text_length), text_length);
}

MessageWords::~MessageWords() {
  if (!bytes_.empty()) sodium_memzero(bytes_.data(), bytes_.size());
  if (is_words_) wipe_words(message_);
}

GObjectPtr<JSCValue> new_reply_words(JSCContext* context, std::string_view text) {
  const std::uint32_t length = static_cast<std::uint32_t>(text.size());
  OwnWords words = OwnWords::make(context, 1 + (text.size() + 3) / 4);
  std::memcpy(words.bytes.data(), &length, sizeof length);
  std::memcpy(words.bytes.data() + sizeof length, text.data(), text.size());
  auto list = call_script(context, kWordsToList, words.array.get());
  sodium_memzero(words.bytes.data(), words.bytes.size());
  return list;
}

void wipe_words(JSCValue* list) { (void)call_script(jsc_value_get_context(list), kWipeList, list); }

}  // namespace corvane
