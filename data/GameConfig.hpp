#pragma once
// The game's configuration record: every tunable number and switch, its own 21 members stored
// before the 33 of GameConfigBase. Plain stored data with the defaults on construction.
#include <cstdint>

#include "data/GameConfigBase.hpp"
#include "data/GameFlowMode.hpp"
#include "data/GameMode.hpp"

class GameConfig : public GameConfigBase {
 public:
  std::int32_t _adUseNativeBannerHeight = 54;
  std::int32_t _adUseNativeBannerSwitch = 3;
  std::int32_t _adUseBannerTimeReLoad = 30;
  std::int32_t _adUseBannerSwitch = 3;
  std::int32_t _sugessionOnLoseStreak = 0;
  std::int32_t _vehiclePriceBase = 500;
  std::int32_t _vehicleUnlockType = 1;
  float _vehicleSpeedScale = 1.0f;
  bool _fakeMulti = false;
  std::int32_t _totalCarRace = 2;
  std::int32_t _totalCarMegaRamp = 1;  // the property totalCarTrial
  std::int32_t _totalCarTraffic = 12;
  GameFlowMode _gameFlowMode = GameFlowMode::Quick;
  GameMode _gameFirstQuest = GameMode::All;
  std::int32_t _healthPlayer = 100;
  std::int32_t _healthBot = 100;
  float _questTimeOut = 90.0f;
  bool _questMissionByTimeShowAds = true;
  float _questMission = 90.0f;
  std::int32_t _behaviorTypeIndex = 0;
  float _carPriceRepairScale = 0.0f;

  static constexpr SaveClass kSaveClass{"GameConfig", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("_adUseNativeBannerHeight", self._adUseNativeBannerHeight);
    v("_adUseNativeBannerSwitch", self._adUseNativeBannerSwitch);
    v("_adUseBannerTimeReLoad", self._adUseBannerTimeReLoad);
    v("_adUseBannerSwitch", self._adUseBannerSwitch);
    v("_sugessionOnLoseStreak", self._sugessionOnLoseStreak);
    v("_vehiclePriceBase", self._vehiclePriceBase);
    v("_vehicleUnlockType", self._vehicleUnlockType);
    v("_vehicleSpeedScale", self._vehicleSpeedScale);
    v("_fakeMulti", self._fakeMulti);
    v("_totalCarRace", self._totalCarRace);
    v("_totalCarMegaRamp", self._totalCarMegaRamp);
    v("_totalCarTraffic", self._totalCarTraffic);
    v("_gameFlowMode", self._gameFlowMode);
    v("_gameFirstQuest", self._gameFirstQuest);
    v("_healthPlayer", self._healthPlayer);
    v("_healthBot", self._healthBot);
    v("_questTimeOut", self._questTimeOut);
    v("_questMissionByTimeShowAds", self._questMissionByTimeShowAds);
    v("_questMission", self._questMission);
    v("_behaviorTypeIndex", self._behaviorTypeIndex);
    v("_carPriceRepairScale", self._carPriceRepairScale);
    GameConfigBase::SaveMembers(self, v);
  }
};
