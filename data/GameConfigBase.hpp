/*
 * Generates the base configuration class from a single table, so that a member's property, field
 * and place in the save come from the same row. The table macro takes two macros, one for PLAIN
 * rows and one for GUARDED rows, and the class expands it three times with different pairs. A row
 * carries two names: the property name, which code and remote keys use, and the stored name, which
 * has a leading underscore in some rows and none in others, so neither can be worked out from the
 * other.
 */
#pragma once
// The framework's part of the game configuration: version switches, first-play settings, ad timing,
// reward amounts and the revive popup. GameConfig derives from it and stores these members after its
// own. Each member is one row of the table below (see GameConfigRules.hpp for the columns); readers
// use the properties, e.g. `rewardByAd()` and `set_rewardByAd(300)`.
#include <cstdint>
#include <string>

#include "data/CurrencyType.hpp"
#include "data/GameConfigRules.hpp"

// Rows in stored order. Remote members are overridden by remote configuration at start-up.
#define TARMAC_GAME_CONFIG_BASE_MEMBERS(PLAIN, GUARDED)                                                   \
  PLAIN(std::int32_t, bundleVersion, "bundleVersion", 999999999, Remote)                                \
  PLAIN(std::string, forceVersion, "forceVersion", "0.0.0", Remote)                                      \
  PLAIN(bool, inAppUpdate, "inAppUpdate", true, Remote)                                                  \
  PLAIN(bool, FTUE_Play, "FTUE_Play", true, Remote)                                                      \
  PLAIN(std::string, FTUE_Character, "_FTUE_Character", "masarati", Remote)                              \
  PLAIN(bool, FTUE_CharacterSelect, "_FTUE_CharacterSelect", false, Remote)                              \
  PLAIN(std::string, FTUE_Level, "_FTUE_Level", "", Remote)                                              \
  PLAIN(std::string, FTUE_LevelVariant, "_FTUE_LevelVariant", "", Remote)                                \
  PLAIN(float, timePlayToShowAd, "_timePlayToShowAd", 15.0f, Remote)                                     \
  PLAIN(float, timePlayToShowAdReduce, "_timePlayToShowAdReduce", 15.0f, Remote)                         \
  PLAIN(float, timeToWaitOpenAd, "_timeToWaitOpenAd", 8.6f, Remote)                                      \
  PLAIN(float, timePlayToShowOpenAd, "_timePlayToShowOpenAd", 8.6f, Remote)                              \
  GUARDED(std::int32_t, adShowFromLevel, "_adShowFromLevel", 0, Below, 0, 0, Store, Remote)              \
  PLAIN(bool, adInterOnStart, "_adInterOnStart", true, Remote)                                           \
  PLAIN(bool, adInterOnComplete, "_adInterOnComplete", true, Remote)                                     \
  PLAIN(std::int32_t, adShowInterFTUE, "adShowInterFTUE", 1, Remote)                                     \
  PLAIN(bool, adUseBackup, "adUseBackup", false, Remote)                                                 \
  PLAIN(bool, adUseBackupRewardInter, "adUseBackupRewardInter", false, Remote)                           \
  PLAIN(bool, adUseBackupBannerInter, "adUseBackupBannerInter", false, Remote)                           \
  PLAIN(bool, adUseOpenBackup, "adUseOpenBackup", false, Remote)                                         \
  PLAIN(bool, adUseNative, "adUseNative", false, Remote)                                                 \
  PLAIN(bool, adUseNativeClickReLoad, "_adUseNativeClickReLoad", true, Remote)                           \
  GUARDED(float, adUseNativeTimeReLoad, "_adUseNativeTimeReLoad", 15.0f, AtMost, 0.0f, 15.0f, Store, Remote) \
  PLAIN(bool, adUseInPlay, "adUseInPlay", false, Remote)                                                 \
  PLAIN(bool, forceInterToReward, "forceInterToReward", false, Remote)                                   \
  GUARDED(std::int32_t, rewardLevel, "_rewardLevel", 50, AtMost, 0, 10, Positive, Remote)                \
  GUARDED(std::int32_t, rewardByAd, "_rewardByAd", 500, AtMost, 0, 100, Positive, Remote)                \
  GUARDED(float, rewardLevelScale, "_rewardLevelScale", 0.05f, AtMost, 0.0f, 0.05f, Positive, Remote)    \
  GUARDED(std::int32_t, reviceCountDown, "_reviceCountDown", 5, Below, 0, 5, Store, Local)               \
  GUARDED(std::int32_t, reviceCountMax, "_reviceCountMax", 3, Below, 0, 0, Store, Local)                 \
  GUARDED(std::int32_t, reviceNoThankCountDown, "_reviceNoThankCountDown", 2, Below, 0, 2, Store, Local) \
  PLAIN(std::int32_t, reviceFree, "_reviceFree", 1, Local)                                               \
  PLAIN(CurrencyType, reviceType, "_reviceType", CurrencyType::Level, Local)

// Not a save record of its own: it declares no kSaveClass, and its members go into the save only
// when GameConfig::SaveMembers calls the one here.
class GameConfigBase {
 public:
  // The one expansion that needs two different macros, since a guarded row carries its rule as
  // extra arguments: a PLAIN row has five, a GUARDED row nine.
  TARMAC_GAME_CONFIG_BASE_MEMBERS(TARMAC_GAME_CONFIG_PLAIN_PROPERTY, TARMAC_GAME_CONFIG_GUARDED_PROPERTY)

  // Stored within GameConfig's record, after GameConfig's own members.
  static void SaveMembers(auto& self, auto& v) {
    // Visits the rows from top to bottom, so moving a row changes the stored order. Both
    // parameters are deduced: `self` is the whole GameConfig when called from there, and one list
    // can serve a const record as well as one being filled. The same macro takes both row shapes,
    // so it must accept five and nine arguments.
    TARMAC_GAME_CONFIG_BASE_MEMBERS(TARMAC_GAME_CONFIG_SAVE, TARMAC_GAME_CONFIG_SAVE)
  }

 private:
  // Private, so code outside the class, GameConfig included, goes through the properties and
  // cannot assign a guarded member past its setter. Fields are declared, and therefore
  // initialized, in row order.
  TARMAC_GAME_CONFIG_BASE_MEMBERS(TARMAC_GAME_CONFIG_FIELD, TARMAC_GAME_CONFIG_FIELD)
};
