#pragma once
// The form of the opponents' nickname list: a JSON object whose "items" hold the identities.
#include <vector>

#include "framework/FakePlayerData.hpp"

struct NameDatas {
  std::vector<FakePlayerData> items;
};
