#pragma once
// The bar of the player's experience level (the profile's LevelData). It fills once the saved data
// has loaded, and whenever a fill ends on a full bar it levels the player up and fills again, so
// progress beyond the need rolls over level by level. One instance (`instance`).
#include "ui/profile/UIProcess.hpp"

class LevelData;

class UIPlayerLevel : public UIProcess {
 public:
  static UIPlayerLevel* instance();
  // The profile's level progress; 0 without a profile. Setting a new value stores it and refills
  // the bar.
  static float Process();
  static void set_Process(float value);

  // Fills the bar from the profile's level data; nothing without one.
  void OnPlayerDataChanged(LevelData* data);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoaded();
};
