/*
 * Keeps played patterns in the current runtime's service, so the static calls share one list per
 * runtime.
 */
#include "sdk/Haptics.hpp"

namespace sdk {

Haptics& Haptics::Current() { return engine::Runtime::Current().Service<Haptics>(); }

void Haptics::Play(HapticType type) { Current().played_.push_back(type); }

const std::vector<HapticType>& Haptics::played() { return Current().played_; }

void Haptics::Clear() { Current().played_.clear(); }

}  // namespace sdk
