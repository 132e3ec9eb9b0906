#pragma once
// Raises the wallet's per-play earned counters (soft or hard) by `value`; the balance does not
// change. Values of 0 or less and other currency types do nothing.
#include "data/CurrencyType.hpp"
#include "engine/core/MonoBehaviour.hpp"

class AddCurrency : public engine::MonoBehaviour {
 public:
  CurrencyType type = CurrencyType::Soft;
  int value = 0;

  void DoAdd();
};
