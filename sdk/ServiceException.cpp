/*
 * Flattens nested error aggregates by rethrowing each stored error to learn its type and recursing
 * into those that are aggregates.
 */
#include "sdk/ServiceException.hpp"

namespace sdk {

namespace {
void Collect(const std::vector<std::exception_ptr>& errors, std::vector<std::exception_ptr>& out) {
  for (const std::exception_ptr& error : errors) {
    try {
      if (error) std::rethrow_exception(error);
    } catch (const AggregateError& nested) {
      Collect(nested.InnerExceptions(), out);
      // Skips the push below: {A, {B, {C}}} gives A, B, C without the wrappers.
      continue;
    } catch (...) {
    }
    out.push_back(error);
  }
}
}  // namespace

AggregateError AggregateError::Flatten() const {
  std::vector<std::exception_ptr> flat;
  Collect(inner_, flat);
  return AggregateError(std::move(flat));
}

}  // namespace sdk
