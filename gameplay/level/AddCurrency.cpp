/*
 * Tests the sign before the currency type, so a negative value cannot reach either counter.
 */
#include "gameplay/level/AddCurrency.hpp"

#include "data/CurrencyManager.hpp"

void AddCurrency::DoAdd() {
  if (value <= 0) return;
  if (type == CurrencyType::Soft)
    CurrencyManager::AddSoftEarned(value);
  else if (type == CurrencyType::Hard)
    CurrencyManager::AddHardEarned(value);
}
