/*
 * Maps a tier to its display text; a value outside the enumerators also reads as "UNKNOWN".
 */
#include "services/Quality.hpp"

std::string_view QualityName(Quality quality) {
  switch (quality) {
    case Quality::Low: return "LOW";
    case Quality::Normal: return "NORMAL";
    case Quality::High: return "HIGH";
    case Quality::Ultra: return "ULTRA";
    case Quality::Unknown: break;
  }
  return "UNKNOWN";
}
