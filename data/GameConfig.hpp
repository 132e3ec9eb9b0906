#pragma once
// The game's configuration: every tunable number and switch of the game in one record, owned by the
// data hub and stored in the save file (its own 21 members, then the 33 of GameConfigBase). Each
// member is one row of the table below (see GameConfigRules.hpp for the columns); readers use the
// properties, e.g. `questTimeOut()`, and read the live record each time they need a value.
//
// Remote configuration overrides the remote members through SetRemote, which converts the value to
// the member's type, stores it through the member's setter and refuses (with a log line, keeping the
// stored value) what cannot be converted. The member table (GameConfigMembers.hpp) lists all members.
#include <cstdint>
#include <span>
#include <string_view>

#include "data/GameConfigBase.hpp"
#include "data/GameConfigMembers.hpp"
#include "data/GameFlowMode.hpp"
#include "data/GameMode.hpp"
#include "data/SaveLayout.hpp"

// Rows in stored order. Remote members are overridden by remote configuration at start-up.
#define TARMAC_GAME_CONFIG_MEMBERS(PLAIN, GUARDED)                                                                 \
  GUARDED(std::int32_t, adUseNativeBannerHeight, "_adUseNativeBannerHeight", 54, Below, 0, 54, Store, Local)     \
  GUARDED(std::int32_t, adUseNativeBannerSwitch, "_adUseNativeBannerSwitch", 3, Below, 0, 2, Store, Remote)      \
  GUARDED(std::int32_t, adUseBannerTimeReLoad, "_adUseBannerTimeReLoad", 30, Below, 0, 30, Store, Remote)        \
  GUARDED(std::int32_t, adUseBannerSwitch, "_adUseBannerSwitch", 3, AtMost, 0, 2, Store, Remote)                 \
  GUARDED(std::int32_t, sugessionOnLoseStreak, "_sugessionOnLoseStreak", 0, AtMost, 0, 2, Store, Local)          \
  GUARDED(std::int32_t, vehiclePriceBase, "_vehiclePriceBase", 500, AtMost, 0, 500, Store, Local)                \
  PLAIN(std::int32_t, vehicleUnlockType, "_vehicleUnlockType", 1, Local)                                          \
  PLAIN(float, vehicleSpeedScale, "_vehicleSpeedScale", 1.0f, Local)                                              \
  PLAIN(bool, fakeMulti, "_fakeMulti", false, Local)                                                              \
  GUARDED(std::int32_t, totalCarRace, "_totalCarRace", 2, AtMost, 0, 2, Store, Local)                            \
  GUARDED(std::int32_t, totalCarTrial, "_totalCarMegaRamp", 1, AtMost, 0, 1, Store, Local)                       \
  GUARDED(std::int32_t, totalCarTraffic, "_totalCarTraffic", 12, AtMost, 0, 12, Store, Remote)                   \
  PLAIN(GameFlowMode, gameFlowMode, "_gameFlowMode", GameFlowMode::Quick, Local)                                  \
  PLAIN(GameMode, gameFirstQuest, "_gameFirstQuest", GameMode::All, Local)                                        \
  GUARDED(std::int32_t, healthPlayer, "_healthPlayer", 100, AtMost, 0, 100, Store, Local)                        \
  GUARDED(std::int32_t, healthBot, "_healthBot", 100, AtMost, 1, 100, Store, Local)                              \
  GUARDED(float, questTimeOut, "_questTimeOut", 90.0f, AtMost, 30.0f, 90.0f, Store, Remote)                      \
  PLAIN(bool, questMissionByTimeShowAds, "_questMissionByTimeShowAds", true, Remote)                              \
  GUARDED(float, questMission, "_questMission", 90.0f, AtMost, 30.0f, 90.0f, Store, Remote)                      \
  GUARDED(std::int32_t, behaviorTypeIndex, "_behaviorTypeIndex", 0, AtMost, 0, 2, Store, Local)                  \
  GUARDED(float, carPriceRepairScale, "_carPriceRepairScale", 0.0f, AtMost, 0.0f, 0.1f, Store, Remote)

class GameConfig : public GameConfigBase {
 public:
  TARMAC_GAME_CONFIG_MEMBERS(TARMAC_GAME_CONFIG_PLAIN_PROPERTY, TARMAC_GAME_CONFIG_GUARDED_PROPERTY)

  // Every member, in stored order; the remote members among them.
  static std::span<const GameConfigMember> Members();
  static std::span<const GameConfigMember> RemoteMembers();
  // The member with this property name, or none.
  static const GameConfigMember* FindMember(std::string_view name);

  // Overrides the remote member `key` with `value`: text is read as the member's type (invariant
  // culture); a number for a whole-number member is cut toward zero and saturates at the 32-bit
  // limits (with a warning). The opening ad's wait and the traffic count have bounds (see the
  // .cpp). An unknown or local key, a value outside its bounds, a value of the wrong kind, text that is not
  // a value of the member's type, and NaN, infinite or out-of-range floats are refused with an
  // error log line and leave the record unchanged; the result tells whether the value reached the
  // member's setter (whose own rule may still ignore it, as rewardByAd ignores 0).
  bool SetRemote(std::string_view key, const GameConfigValue& value);

  static constexpr SaveClass kSaveClass{"GameConfig", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    TARMAC_GAME_CONFIG_MEMBERS(TARMAC_GAME_CONFIG_SAVE, TARMAC_GAME_CONFIG_SAVE)
    GameConfigBase::SaveMembers(self, v);
  }

 private:
  TARMAC_GAME_CONFIG_MEMBERS(TARMAC_GAME_CONFIG_FIELD, TARMAC_GAME_CONFIG_FIELD)
};
