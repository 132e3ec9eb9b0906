/*
 * Turns the two status enumerations into the text used in logs and event names, one fixed spelling
 * per enumerator, falling back to the underlying number.
 */
#include "services/FirebaseStatus.hpp"

// The switch has no default label, so a compiler can warn when a new enumerator lacks its text.
// The cases return directly, and only a value cast in from outside the list, such as 15, reaches
// the end and gives "15".
std::string ToString(FirebaseStatus status) {
  switch (status) {
    case FirebaseStatus::UnAvailable: return "UnAvailable";
    case FirebaseStatus::Checking: return "Checking";
    case FirebaseStatus::Available: return "Available";
    case FirebaseStatus::Initialing: return "Initialing";
    case FirebaseStatus::Initialized: return "Initialized";
    case FirebaseStatus::Getting: return "Getting";
    case FirebaseStatus::Completed: return "Completed";
    case FirebaseStatus::Faulted: return "Faulted";
    case FirebaseStatus::Canceled: return "Canceled";
    case FirebaseStatus::TimeOut: return "TimeOut";
    case FirebaseStatus::NoInternet: return "NoInternet";
    case FirebaseStatus::UnkownError: return "UnkownError";
    case FirebaseStatus::Success: return "Success";
    case FirebaseStatus::Fetching: return "Fetching";
    case FirebaseStatus::Pending: return "Pending";
  }
  // A value outside the enumeration prints as its number, as the enumeration's own text would.
  return std::to_string(static_cast<std::int32_t>(status));
}

std::string ToString(IAPStatus status) {
  switch (status) {
    case IAPStatus::Show: return "Show";
    case IAPStatus::Click: return "Click";
    case IAPStatus::Success: return "Success";
    case IAPStatus::Failed: return "Failed";
  }
  // The same fallback for the purchase steps: a cast value of 4 gives "4".
  return std::to_string(static_cast<std::int32_t>(status));
}
