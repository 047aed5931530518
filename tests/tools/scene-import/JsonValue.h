// A JSON document read back, for the tests that look into what scene-info
// prints: objects keep their keys in order, numbers are doubles (the values
// of true and false are not kept).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scene_import_test {

class JsonValue {
 public:
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  // The document, or none when the text is not JSON.
  static std::optional<JsonValue> Parse(std::string_view text);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::kNull; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }
  const std::vector<JsonValue>& items() const { return items_; }
  // A member of an object; a null value when there is none.
  const JsonValue& operator[](std::string_view key) const;
  // An array of numbers.
  std::vector<double> numbers() const;

 private:
  class Reader;

  Kind kind_ = Kind::kNull;
  double number_ = 0.0;
  std::string text_;
  std::vector<JsonValue> items_;   // array items, or object values
  std::vector<std::string> keys_;  // object keys, beside their values
};

}  // namespace scene_import_test
