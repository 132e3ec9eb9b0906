#pragma once
// The player profile: results, the level-point rating that sets the opponents' difficulty, the win
// and lose streaks and the booster stock, over UserDataBase. Constructed with the defaults of a new
// player; the data hub owns the live one.
//
// The rating: SetLevelPoint() adds winPoint × winStreak + losePoint × loseStreak to the level point
// and floors it at 0. The two factors are guarded on reading: a stored winPoint of 0 or less reads
// (and is repaired to) 0.1, a stored losePoint of 0 or more reads (and is repaired to) -1. Setting
// one streak above 0 clears the other, so at most one of them counts.
#include <cstdint>

#include "data/LevelData.hpp"
#include "data/UserDataBase.hpp"

class UserData : public UserDataBase {
 public:
  std::int32_t totalWin = 0;
  std::int32_t totalComplete = 0;
  LevelData levelData = LevelData::ProfileDefault();
  float shield = 0.0f;
  std::int32_t nitro = 0;

  bool isFirstTime() const { return _isFirstTime; }
  void set_isFirstTime(bool value) { _isFirstTime = value; }

  float levelPoint() const { return _levelPoint; }
  // Negative values (and NaN) are stored as 0.
  void set_levelPoint(float value);
  float winPoint();
  void set_winPoint(float value) { _winPoint = value; }
  float losePoint();
  void set_losePoint(float value) { _losePoint = value; }

  std::int32_t winStreak() const { return _winStreak; }
  void set_winStreak(std::int32_t value);
  std::int32_t loseStreak() const { return _loseStreak; }
  void set_loseStreak(std::int32_t value);

  // Applies the streaks to the level point and logs the result.
  void SetLevelPoint();

  // (totalWin + 1) / (totalPlay + 1) as a fraction.
  float winRate() const;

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

 private:
  bool _isFirstTime = true;
  float _levelPoint = 0.5f;
  float _winPoint = 0.1f;
  float _losePoint = -1.0f;
  std::int32_t _winStreak = 0;
  std::int32_t _loseStreak = 0;
};
