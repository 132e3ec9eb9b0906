/*
 * Gives each consent status its name; a value outside the enumerators reads as Unknown, like the
 * real one.
 */
#include "sdk/ConsentTypes.hpp"

namespace sdk {

std::string_view ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  return "Unknown";
}

}  // namespace sdk
