#pragma once
// The default game booted from the first scene into free roam, the player's car in hand: where the
// tests that drive the city itself start.
#include "tests/e2e/DefaultGame.hpp"

namespace tarmac::test {

class FreeRoamBoot : public DefaultGame {
 protected:
  void SetUp() override {
    DefaultGame::SetUp();
    BootIntoFreeRoam();
  }
};

}  // namespace tarmac::test
