// Outcomes of operations that can fail: success, or one line that names the
// file and what went wrong.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace make_data {

class Status {
 public:
  static Status Ok() { return Status(); }
  static Status Failure(std::string message) {
    Status status;
    status.error_ = std::move(message);
    return status;
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

// A value, or the reason there is none.
template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Status failure) : error_(failure.error()) {}

  bool ok() const { return value_.has_value(); }
  const std::string& error() const { return error_; }
  T& value() { return *value_; }
  const T& value() const { return *value_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

}  // namespace make_data
