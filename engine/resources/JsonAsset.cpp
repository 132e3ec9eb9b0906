/*
 * Parses the text once, on the first call of json() or isValid(), and caches the outcome in
 * mutable members.
 */
#include "engine/resources/JsonAsset.hpp"

#include "engine/core/Log.hpp"

namespace engine {

void JsonAsset::Parse() const {
  if (parsed_) return;
  parsed_ = true;
  // With exceptions off, bad syntax gives a discarded value instead of a throw.
  value_ = nlohmann::json::parse(text(), nullptr, false);
  valid_ = !value_.is_discarded();
  if (!valid_) {
    Debug::LogError("Resources: '" + name() + "' is not valid JSON");
    value_ = nullptr;
  }
}

const nlohmann::json& JsonAsset::json() const {
  Parse();
  return value_;
}

bool JsonAsset::isValid() const {
  Parse();
  return valid_;
}

}  // namespace engine
