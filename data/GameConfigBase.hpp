#pragma once
// The framework's part of the game configuration: version switches, first-play settings, ad timing
// and reward amounts. Plain stored data with the defaults on construction; the game's configuration
// (GameConfig) derives from it and stores these members after its own.
#include <cstdint>
#include <string>

#include "data/CurrencyType.hpp"

class GameConfigBase {
 public:
  std::int32_t bundleVersion = 999999999;
  std::string forceVersion = "0.0.0";
  bool inAppUpdate = true;
  bool FTUE_Play = true;
  // The four first-play texts and switches are stored as "_FTUE_...".
  std::string FTUE_Character = "masarati";
  bool FTUE_CharacterSelect = false;
  std::string FTUE_Level;
  std::string FTUE_LevelVariant;
  float _timePlayToShowAd = 15.0f;
  float _timePlayToShowAdReduce = 15.0f;
  float _timeToWaitOpenAd = 8.6f;
  float _timePlayToShowOpenAd = 8.6f;
  std::int32_t _adShowFromLevel = 0;
  bool _adInterOnStart = true;
  bool _adInterOnComplete = true;
  std::int32_t adShowInterFTUE = 1;
  bool adUseBackup = false;
  bool adUseBackupRewardInter = false;
  bool adUseBackupBannerInter = false;
  bool adUseOpenBackup = false;
  bool adUseNative = false;
  bool _adUseNativeClickReLoad = true;
  float _adUseNativeTimeReLoad = 15.0f;
  bool adUseInPlay = false;
  bool forceInterToReward = false;
  std::int32_t _rewardLevel = 50;
  std::int32_t _rewardByAd = 500;
  float _rewardLevelScale = 0.05f;
  std::int32_t _reviceCountDown = 5;
  std::int32_t _reviceCountMax = 3;
  std::int32_t _reviceNoThankCountDown = 2;
  std::int32_t _reviceFree = 1;
  CurrencyType _reviceType = CurrencyType::Level;

  // Stored within GameConfig's record, after GameConfig's own members.
  static void SaveMembers(auto& self, auto& v) {
    v("bundleVersion", self.bundleVersion);
    v("forceVersion", self.forceVersion);
    v("inAppUpdate", self.inAppUpdate);
    v("FTUE_Play", self.FTUE_Play);
    v("_FTUE_Character", self.FTUE_Character);
    v("_FTUE_CharacterSelect", self.FTUE_CharacterSelect);
    v("_FTUE_Level", self.FTUE_Level);
    v("_FTUE_LevelVariant", self.FTUE_LevelVariant);
    v("_timePlayToShowAd", self._timePlayToShowAd);
    v("_timePlayToShowAdReduce", self._timePlayToShowAdReduce);
    v("_timeToWaitOpenAd", self._timeToWaitOpenAd);
    v("_timePlayToShowOpenAd", self._timePlayToShowOpenAd);
    v("_adShowFromLevel", self._adShowFromLevel);
    v("_adInterOnStart", self._adInterOnStart);
    v("_adInterOnComplete", self._adInterOnComplete);
    v("adShowInterFTUE", self.adShowInterFTUE);
    v("adUseBackup", self.adUseBackup);
    v("adUseBackupRewardInter", self.adUseBackupRewardInter);
    v("adUseBackupBannerInter", self.adUseBackupBannerInter);
    v("adUseOpenBackup", self.adUseOpenBackup);
    v("adUseNative", self.adUseNative);
    v("_adUseNativeClickReLoad", self._adUseNativeClickReLoad);
    v("_adUseNativeTimeReLoad", self._adUseNativeTimeReLoad);
    v("adUseInPlay", self.adUseInPlay);
    v("forceInterToReward", self.forceInterToReward);
    v("_rewardLevel", self._rewardLevel);
    v("_rewardByAd", self._rewardByAd);
    v("_rewardLevelScale", self._rewardLevelScale);
    v("_reviceCountDown", self._reviceCountDown);
    v("_reviceCountMax", self._reviceCountMax);
    v("_reviceNoThankCountDown", self._reviceNoThankCountDown);
    v("_reviceFree", self._reviceFree);
    v("_reviceType", self._reviceType);
  }
};
