// Text of a JSON document.
#include "scene-info/JsonWriter.h"

#include <cmath>
#include <cstdio>

// Appends JSON to text_ call by call, with one entry in levels_ for each open container. Keys and
// values pass through Separate, which writes the comma and line break their place needs; afterKey_
// makes it skip that once, for the value after a key. The caller pairs each Begin with its End and
// gives each value inside an object a Key first.
void JsonWriter::BeginObject(Layout layout) { Open('{', layout); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray(Layout layout) { Open('[', layout); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(std::string_view name) {
  Separate();
  Quote(name);
  text_ += ": ";
  afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
  Separate();
  Quote(text);
}

void JsonWriter::Quote(std::string_view text) {
  text_ += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text_ += '\\';
      text_ += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
      text_ += escaped;
    } else {
      text_ += c;
    }
  }
  text_ += '"';
}

void JsonWriter::Float(float value) {
  if (!std::isfinite(value)) {
    Null();
    return;
  }
  Separate();
  char number[32];
  // Nine significant digits are enough to read the same 32-bit float back: 0.1f is written as
  // 0.100000001.
  std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
  text_ += number;
}

void JsonWriter::Unsigned(std::uint64_t value) {
  Separate();
  text_ += std::to_string(value);
}

void JsonWriter::Integer(std::int64_t value) {
  Separate();
  text_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
  Separate();
  text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  Separate();
  text_ += "null";
}

void JsonWriter::Open(char bracket, Layout layout) {
  Separate();
  text_ += bracket;
  const bool inlined =
      layout == Layout::kInline || (!levels_.empty() && levels_.back().inlined);
  levels_.push_back({inlined});
}

void JsonWriter::Close(char bracket) {
  const Level level = levels_.back();
  levels_.pop_back();
  // The level is already popped, so the bracket lines up with the line that opened it. An empty
  // container closes at once, as [] or {}.
  if (!level.inlined && !level.empty) {
    text_ += '\n';
    Indent(levels_.size());
  }
  text_ += static_cast<char>(bracket);
  if (levels_.empty()) text_ += '\n';
}

void JsonWriter::Separate() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // The outermost value has nothing before it, neither comma nor line break.
  if (levels_.empty()) return;
  Level& level = levels_.back();
  if (!level.empty) text_ += level.inlined ? ", " : ",";
  if (!level.inlined) {
    text_ += '\n';
    Indent(levels_.size());
  }
  level.empty = false;
}

void JsonWriter::Indent(std::size_t depth) { text_.append(depth * 2, ' '); }
