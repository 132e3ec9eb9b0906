#pragma once
// The play statistics component placed in the game, with the live values the in-game screen follows:
// speed, top speed and nitro (each raising its event when it changes) and the list of players.
#include <vector>

#include "data/FakePlayerBase.hpp"
#include "data/GameStatsBase.hpp"

class GameStats : public GameStatsBase {
 public:
  static GameStats* instance();

  static float Speed();
  static void set_Speed(float value);
  static float SpeedMax();
  static void set_SpeedMax(float value);
  static float Nitro();
  static void set_Nitro(float value);
  static FloatDelegate& OnSpeedChanged();
  static FloatDelegate& OnSpeedMaxChanged();
  static FloatDelegate& OnNitroChanged();

  static std::vector<FakePlayerBase>& PlayerList();
  // A new list of the same players by race position, ascending; equal positions keep list order.
  static std::vector<FakePlayerBase> PlayerSortByOrder();

  void Awake() override;
  void OnDestroy() override;
};
