#pragma once
// The errors of the outside-service stand-ins. ServiceException is a service's own error type and
// carries the service's error code; AggregateError is the fault of a task: one or more errors, which
// may themselves be aggregates.
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk {

class ServiceException : public std::runtime_error {
 public:
  ServiceException(int errorCode, const std::string& message) : std::runtime_error(message), errorCode_(errorCode) {}
  int ErrorCode() const { return errorCode_; }

 private:
  int errorCode_;
};

class AggregateError : public std::exception {
 public:
  explicit AggregateError(std::vector<std::exception_ptr> inner) : inner_(std::move(inner)) {}
  const char* what() const noexcept override { return "One or more errors occurred."; }
  const std::vector<std::exception_ptr>& InnerExceptions() const { return inner_; }
  // The same errors with every nested aggregate replaced by its own errors, depth first.
  AggregateError Flatten() const;

 private:
  std::vector<std::exception_ptr> inner_;
};

}  // namespace sdk
