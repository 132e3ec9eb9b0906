#pragma once
// A soft-currency pickup: an accepted contact of the player's car pays `value` into the wallet (the
// controller's "mini_mission" credit) and shows the running total of the pickups collected while
// the pickup toast stays on screen. The total is kept per runtime for all pickups together and
// starts again from 0 once that toast has hidden, whichever pickups are still alive.
#include <string>

#include "data/CurrencyType.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "gameplay/level/ContactObject.hpp"

class InteractCurrency : public ContactObject {
 public:
  CurrencyType type = CurrencyType::Soft;
  int value = 0;
  std::string toastID = "currency";
  engine::Ref<engine::Sprite> icon;
  std::string rewardName;  // the toast's prefix

  // The running total shown by the toast, shared by every pickup of the runtime.
  static int cacheMoney();

  void DoContact(PlayerControllerBase* driver) override;
};
