#include "shell/bridge_protocol.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/dispatcher.h"
#include "shell/byte_list_text.h"
#include "util/json_depth.h"

namespace corvane {

namespace {

// The part of a message not read yet. The reader's input iterator shares it,
// so the reader can step over a list of bytes that it read itself.
struct MessageCursor {
  const char* at;
  const char* end;
};

// One character at a time, as the JSON reader takes its input; the end
// iterator is the one without a cursor.
class CursorIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  explicit CursorIterator(MessageCursor* cursor = nullptr) : cursor_(cursor) {}
  reference operator*() const { return *cursor_->at; }
  CursorIterator& operator++() {
    ++cursor_->at;
    return *this;
  }
  CursorIterator operator++(int) {
    CursorIterator before = *this;
    ++cursor_->at;
    return before;
  }
  friend bool operator==(const CursorIterator& a, const CursorIterator& b) { return a.at_end() == b.at_end(); }

 private:
  bool at_end() const { return cursor_ == nullptr || cursor_->at == cursor_->end; }
  MessageCursor* cursor_;
};

// Reads a message once, as SAX events, into its value, and on the way:
//  - refuses a message that nests deeper than an argument may, building
//    nothing below that depth, so nothing can recurse over it; it reads on
//    to find which argument was too deep (the command name may come after
//    the arguments). An argument's value starts two levels down (message,
//    args).
//  - reads an argument that the command takes as a list of bytes straight
//    into bytes (a binary value) when the command is named before it, as the
//    bridge scripts write it: a tree of a large file's numbers costs more
//    than the work done with it. The list's text is read in one pass
//    (read_byte_list_text), and the JSON reader goes on at its ']'; a list
//    that pass does not take is read element by element, and at the first
//    element that is not a byte it turns back into an ordinary array, so
//    read_byte_list words the error.
class MessageReader {
 public:
  using json = nlohmann::json;
  static constexpr std::size_t kMessageDepth = kMaxJsonDepth + 2;
  static constexpr std::size_t kArgumentDepth = 3;

  MessageReader(json& message, MessageCursor& cursor)
      : message_(message), builder_(message, /*allow_exceptions=*/false), cursor_(cursor) {}

  // The refusal for a message that nests too deep, or none.
  [[nodiscard]] std::optional<std::string> refusal() const {
    if (!too_deep_) return std::nullopt;
    if (deep_top_key_ == "args" && !deep_arg_key_.empty() && !command_.empty()) {
      return invalid_args_text(deep_arg_key_, command_, kJsonTooDeepReason);
    }
    return std::string("invalid IPC message: ") + kJsonTooDeepReason;
  }

  bool null() { return value([&] { return builder_.null(); }); }
  bool boolean(bool flag) { return value([&] { return builder_.boolean(flag); }); }
  bool number_integer(json::number_integer_t number) {
    if (take_byte(number)) return true;
    return value([&] { return builder_.number_integer(number); });
  }
  bool number_unsigned(json::number_unsigned_t number) {
    if (take_byte(number)) return true;
    return value([&] { return builder_.number_unsigned(number); });
  }
  bool number_float(json::number_float_t number, const json::string_t& text) {
    return value([&] { return builder_.number_float(number, text); });
  }
  bool binary(json::binary_t& bytes) { return value([&] { return builder_.binary(bytes); }); }
  bool string(json::string_t& text) {
    if (depth_ == 1 && top_key_ == "cmd") command_ = text;
    return value([&] { return builder_.string(text); });
  }
  bool key(json::string_t& name) {
    if (depth_ == 1) top_key_ = name;
    if (depth_ == 2) arg_key_ = name;
    return !building() || builder_.key(name);
  }
  bool start_object(std::size_t size) {
    leave_bytes();
    open();
    return !building() || builder_.start_object(size);
  }
  bool start_array(std::size_t size) {
    leave_bytes();
    open();
    if (!building()) return true;
    if (depth_ == kArgumentDepth && top_key_ == "args" && !command_.empty() &&
        is_byte_list_argument(command_, arg_key_)) {
      in_bytes_ = true;
      // The reader has taken the '[' and nothing after it.
      if (auto list = read_byte_list_text(std::string_view(cursor_.at, cursor_.end))) {
        bytes_ = std::move(list->bytes);
        cursor_.at += list->close;
      }
      return true;
    }
    return builder_.start_array(size);
  }
  bool end_object() {
    const bool built = !building() || builder_.end_object();
    close();
    return built;
  }
  bool end_array() {
    bool built = true;
    if (in_bytes_) {
      in_bytes_ = false;
      // The tree builder copies a binary value; it gets an empty one, and the
      // bytes are moved into its place in the message.
      json::binary_t none;
      built = builder_.binary(none);
      if (built) message_["args"][arg_key_] = json::binary(std::move(bytes_));
      bytes_.clear();
    } else if (building()) {
      built = builder_.end_array();
    }
    close();
    return built;
  }
  // A malformed message is worded by the caller.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  bool building() const { return !too_deep_; }

  // A scalar: added to the tree while it is being built.
  template <typename Add>
  bool value(Add add) {
    leave_bytes();
    return !building() || add();
  }

  template <typename Number>
  bool take_byte(Number number) {
    if (!in_bytes_ || std::cmp_less(number, 0) || std::cmp_greater(number, 255)) return false;
    bytes_.push_back(static_cast<std::uint8_t>(number));
    return true;
  }

  // The list turned out not to be bytes: the bytes so far become numbers of
  // an ordinary array, which the element at hand then continues.
  void leave_bytes() {
    if (!in_bytes_) return;
    in_bytes_ = false;
    builder_.start_array(bytes_.size());
    for (std::uint8_t byte : bytes_) builder_.number_unsigned(byte);
    bytes_.clear();
  }

  void open() {
    ++depth_;
    if (depth_ > kMessageDepth && !too_deep_) {
      too_deep_ = true;
      deep_top_key_ = top_key_;
      deep_arg_key_ = depth_ > 2 ? arg_key_ : "";
    }
  }
  void close() {
    if (depth_ == 2) arg_key_.clear();
    if (depth_ == 1) top_key_.clear();
    --depth_;
  }

  json& message_;
  // nlohmann's own tree builder, the one its parse() uses, so the tree is the
  // one parse() would build.
  nlohmann::detail::json_sax_dom_parser<json> builder_;
  MessageCursor& cursor_;
  std::size_t depth_ = 0;
  std::string top_key_, arg_key_, command_;
  bool too_deep_ = false;
  std::string deep_top_key_, deep_arg_key_;
  bool in_bytes_ = false;
  std::vector<std::uint8_t> bytes_;
};

// The message in `text`, or its refusal when it nests too deep; text that is
// not JSON reads as a discarded value.
std::expected<nlohmann::json, std::string> read_message(std::string_view text) {
  nlohmann::json message;
  MessageCursor cursor{text.data(), text.data() + text.size()};
  MessageReader reader(message, cursor);
  const bool parsed = nlohmann::json::sax_parse(CursorIterator(&cursor), CursorIterator(), &reader);
  if (auto refused = reader.refusal()) return std::unexpected(*refused);
  if (!parsed) return nlohmann::json(nlohmann::json::value_t::discarded);
  return message;
}

}  // namespace

std::expected<InvokeRequest, std::string> read_invoke_request(nlohmann::json&& body) {
  auto command = body.is_object() ? body.find("cmd") : body.end();
  if (!body.is_object() || command == body.end() || !command->is_string()) {
    return std::unexpected(std::string("invalid IPC message: no command name"));
  }
  auto args = body.find("args");
  return InvokeRequest{std::move(command->get_ref<std::string&>()),
                       args == body.end() || args->is_null() ? nlohmann::json::object() : std::move(*args)};
}

std::expected<InvokeRequest, std::string> read_invoke_text(std::string_view text) {
  auto body = read_message(text);
  if (!body) return std::unexpected(body.error());
  if (body->is_discarded()) return std::unexpected(std::string("invalid IPC message: not JSON"));
  return read_invoke_request(std::move(*body));
}

std::expected<BridgeRequest, std::string> read_bridge_request(std::string_view text) {
  auto message = read_message(text);
  if (!message) return std::unexpected(message.error());
  if (message->is_discarded() || !message->is_object()) {
    return std::unexpected(std::string("invalid IPC message: not a JSON object"));
  }
  auto kind_field = message->find("kind");
  const std::string kind =
      kind_field != message->end() && kind_field->is_string() ? kind_field->get<std::string>() : "";
  if (kind == "invoke") return read_invoke_request(std::move(*message));
  if (kind == "openDialog" || kind == "saveDialog") {
    auto options = message->find("options");
    return read_dialog_request(kind == "openDialog" ? DialogKind::open : DialogKind::save,
                               options == message->end() ? nlohmann::json() : *options);
  }
  return std::unexpected("invalid IPC message: unknown kind \"" + kind + "\"");
}

BridgeReply bridge_reply_parts(Answer answer) {
  // Replacement instead of an exception: a lossy answer beats none at all.
  auto text = [](const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  if (!answer) return BridgeReply{kErrorHead, text(nlohmann::ordered_json(answer.error()))};
  if (auto* written = std::get_if<JsonText>(&*answer)) return BridgeReply{kOkHead, std::move(*written).text()};
  return BridgeReply{kOkHead, text(std::get<nlohmann::ordered_json>(*answer))};
}

std::string BridgeReply::joined() && {
  // In place: a portfolio read answers megabytes, and a second buffer of
  // them costs as much as the writing.
  value.insert(0, head);
  value += kTail;
  return std::move(value);
}

std::string bridge_reply(Answer answer) { return bridge_reply_parts(std::move(answer)).joined(); }

}  // namespace corvane
