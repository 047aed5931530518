// A small recursive-descent JSON reader (no \u escapes beyond one byte, as
// scene-info writes them).
#include "JsonValue.h"

#include <cctype>
#include <cstdlib>

namespace scene_import_test {

// Reads JSON text in one forward pass, with at_ as the single position that the methods share and
// advance. Value looks at the first character and hands over to Object, Array, String, Word or
// Number; Object and Array call Value again for what they hold. A false return means malformed
// text and stops the whole read, so Parse discards whatever was half filled.
class JsonValue::Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Value(JsonValue& out) {
    Skip();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return Object(out);
    if (c == '[') return Array(out);
    if (c == '"') {
      out.kind_ = Kind::kString;
      return String(out.text_);
    }
    // Sets no kind: out must arrive fresh, since a new JsonValue is already null.
    if (Word("null")) return true;
    if (Word("true") || Word("false")) {
      out.kind_ = Kind::kBool;
      return true;
    }
    return Number(out);
  }

  bool AtEnd() {
    Skip();
    return at_ == text_.size();
  }

 private:
  void Skip() {
    while (at_ < text_.size() &&
           std::isspace(static_cast<unsigned char>(text_[at_]))) {
      ++at_;
    }
  }

  bool Take(char c) {
    Skip();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool Number(JsonValue& out) {
    // strtod needs a terminated string, which a view is not; the cap avoids copying the whole
    // remaining text for each number.
    const std::string rest(text_.substr(at_, 64));
    char* end = nullptr;
    out.number_ = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    at_ += static_cast<std::size_t>(end - rest.c_str());
    out.kind_ = Kind::kNumber;
    return true;
  }

  bool String(std::string& out) {
    ++at_;  // the opening quote
    while (at_ < text_.size() && text_[at_] != '"') {
      char c = text_[at_++];
      // The character after a backslash is consumed here, so an escaped quote does not end the
      // loop.
      if (c == '\\' && at_ < text_.size()) {
        const char escaped = text_[at_++];
        if (escaped == 'u') {
          c = static_cast<char>(std::strtol(
              std::string(text_.substr(at_, 4)).c_str(), nullptr, 16));
          at_ += 4;
        } else {
          c = escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        }
      }
      out.push_back(c);
    }
    return Take('"');
  }

  bool Array(JsonValue& out) {
    ++at_;
    out.kind_ = Kind::kArray;
    if (Take(']')) return true;
    do {
      // The reference stays valid during the nested read, which only grows the new item's own
      // vectors. After a trailing comma Value meets the bracket and fails.
      if (!Value(out.items_.emplace_back())) return false;
    } while (Take(','));
    return Take(']');
  }

  bool Object(JsonValue& out) {
    ++at_;
    out.kind_ = Kind::kObject;
    if (Take('}')) return true;
    do {
      Skip();
      // String steps over its first character unchecked, so the quote is tested here. Key and
      // value are appended in step, which operator[] relies on.
      if (at_ >= text_.size() || text_[at_] != '"' ||
          !String(out.keys_.emplace_back()) || !Take(':') ||
          !Value(out.items_.emplace_back())) {
        return false;
      }
    } while (Take(','));
    return Take('}');
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
  Reader reader(text);
  JsonValue value;
  // AtEnd refuses text left over after the first value.
  if (!reader.Value(value) || !reader.AtEnd()) return std::nullopt;
  return value;
}

// The first of duplicate keys wins. The static null outlives the call, so lookups can be chained
// through missing members.
const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue kNone;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) return items_[i];
  }
  return kNone;
}

std::vector<double> JsonValue::numbers() const {
  std::vector<double> values;
  // Items that are not numbers contribute their default 0.0.
  for (const JsonValue& item : items_) values.push_back(item.number_);
  return values;
}

}  // namespace scene_import_test
