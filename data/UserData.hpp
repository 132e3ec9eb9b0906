#pragma once
// The player profile record: results, rating, streaks and booster stock, over UserDataBase. Plain
// stored data with the defaults on construction.
#include <cstdint>

#include "data/LevelData.hpp"
#include "data/UserDataBase.hpp"

class UserData : public UserDataBase {
 public:
  std::int32_t totalWin = 0;
  std::int32_t totalComplete = 0;
  bool _isFirstTime = true;
  float _levelPoint = 0.5f;
  float _winPoint = 0.1f;
  float _losePoint = -1.0f;
  std::int32_t _winStreak = 0;
  std::int32_t _loseStreak = 0;
  LevelData levelData;
  float shield = 0.0f;
  std::int32_t nitro = 0;

  static constexpr SaveClass kSaveClass{"UserData", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("totalWin", self.totalWin);
    v("totalComplete", self.totalComplete);
    v("_isFirstTime", self._isFirstTime);
    v("_levelPoint", self._levelPoint);
    v("_winPoint", self._winPoint);
    v("_losePoint", self._losePoint);
    v("_winStreak", self._winStreak);
    v("_loseStreak", self._loseStreak);
    v("levelData", self.levelData);
    v("shield", self.shield);
    v("nitro", self.nitro);
    UserDataBase::SaveInheritedMembers(self, v);
    UserDataBase::SavePrivateMembers(self, v);
  }
};
