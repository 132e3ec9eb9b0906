#pragma once
// The data hub's flags by country code, from the opponents' name source.
#include "cars/FakePlayerDataManager.hpp"
#include "data/CountryFlags.hpp"

class FakePlayerFlags : public CountryFlags {
 public:
  engine::Sprite* GetFlagCountry(const std::string& code) override {
    return FakePlayerDataManager::GetFlagCountry(code);
  }
};
