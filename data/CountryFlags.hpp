#pragma once
// The flag picture of a country code, as the opponents' name source above this layer keeps them
// (cars/FakePlayerDataManager). Content wires it; unwired, the player's identity has no flag.
#include <string>

namespace engine {
class Sprite;
}

class CountryFlags {
 public:
  virtual ~CountryFlags() = default;
  virtual engine::Sprite* GetFlagCountry(const std::string& code) = 0;
};
