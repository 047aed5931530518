// Builds one JSON document as text, indented two spaces a level. A
// container opened inline keeps itself and everything in it on one line.
// Floats keep 9 significant digits; values JSON cannot hold (not a number,
// infinities) are written as null.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
 public:
  enum class Layout { kBlock, kInline };

  void BeginObject(Layout layout = Layout::kBlock);
  void EndObject();
  void BeginArray(Layout layout = Layout::kBlock);
  void EndArray();
  // The next member's name; the value follows.
  void Key(std::string_view name);

  // Bytes outside printable ASCII are written as \u00XX of their value.
  void String(std::string_view text);
  void Float(float value);
  void Unsigned(std::uint64_t value);
  void Integer(std::int64_t value);
  void Bool(bool value);
  void Null();

  // The document so far, ending in a line break once the outermost
  // container is closed.
  const std::string& text() const { return text_; }

 private:
  struct Level {
    bool inlined;
    bool empty = true;
  };

  // The text in quotes, escaped.
  void Quote(std::string_view text);
  void Open(char bracket, Layout layout);
  void Close(char bracket);
  // What goes before a value (or a key): a comma and a line break, or a
  // comma and a space on inline levels.
  void Separate();
  void Indent(std::size_t depth);

  std::string text_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};
