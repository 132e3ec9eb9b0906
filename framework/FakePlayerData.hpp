#pragma once
// A display identity: the name, country and address shown for a player or an opponent; also the
// entry of the nickname list.
#include <string>

struct FakePlayerData {
  std::string name;
  std::string country;
  std::string countryCode;
  std::string ipAddress;
  friend bool operator==(const FakePlayerData&, const FakePlayerData&) = default;
};
