#pragma once
// Every key of the key-value settings store (engine::PlayerPrefs) that the game reads or writes, with
// its kind and the value read while it is absent. Read and write them through GameSettings, which
// picks the store's operation from the key's kind.
//
// Keys are case-sensitive and share one flat namespace with the composed keys further down: an item
// id, a challenge zone id or a quest list id is itself a key, so designer ids must stay clear of the
// fixed keys and of the composed prefixes (the content check holds them to it).
#include <array>
#include <string>
#include <string_view>

#include "vehicle/InputManager.hpp"

enum class SettingKind { Integer, Float, Text };

// A key with the value read while it is absent. Text keys hold views (`std::string_view`).
template <class T, class Name = std::string_view>
struct SettingKey {
  Name name;
  T absent;
};

// A key whose absent value its owner decides (a volume's maximum, a prompt's own count, a slider's
// value in the scene): the owner passes it on every read.
template <class T, class Name = std::string_view>
struct OwnedSettingKey {
  Name name;
};

namespace SettingsKeys {

inline constexpr OwnedSettingKey<float> MUSIC_VOLUME{"MusicManager"};   // absent: the maximum volume
inline constexpr OwnedSettingKey<float> SOUND_VOLUME{"SoundManager"};   // absent: the maximum volume
inline constexpr SettingKey<int> VIBRATION{"VibrationManager", 1};      // 1 on, 0 off
inline constexpr SettingKey<int> GRAPHIC_TIER{"GraphicManager", -1};    // -1: chosen automatically
inline constexpr SettingKey<int> DEBUG_MODE{"DebugModeIsOn", 0};
inline constexpr OwnedSettingKey<int> IS_RATED{"isRated"};              // absent: the prompt's own value
inline constexpr OwnedSettingKey<int> WIN_TO_SHOW{"winToShow"};         // absent: the prompt's own value (3)
inline constexpr SettingKey<float> DRIVE_HELPER{"DriveHelper", 0.0f};
inline constexpr SettingKey<float> LINEAR_SENSITIVITY{"UILinearVerlocity", 0.85f};
inline constexpr SettingKey<float> ANGULAR_SENSITIVITY{"UIAngularVerlocity", 0.85f};
inline constexpr OwnedSettingKey<int> DRIVE_MODE{"drivemode"};          // absent: the configuration's behaviour
inline constexpr SettingKey<std::string_view> NEW_VEHICLE_UNLOCKED_00{"newVehicleUnlocked_00", ""};
inline constexpr SettingKey<std::string_view> NEW_VEHICLE_UNLOCKED_01{"newVehicleUnlocked_01", ""};
inline constexpr SettingKey<int> FTUE_CHARACTER_SELECT{"FTUE_CharacterSelect", 0};
inline constexpr SettingKey<int> GAME_MODE{"gameMode", 999};            // 999 reads as the Pvp filter
inline constexpr SettingKey<int> TOTAL_CLAIM{"totalClaim", 0};
inline constexpr SettingKey<std::string_view> REWARD_ID{"rewardId", ""};
inline constexpr SettingKey<int> LAST_CLAIM_INDEX{"lastClaimIndex", -1};
inline constexpr SettingKey<int> IS_SHOW_INTERSTITIAL{"isShowInterstitial", 0};  // a count: each write adds 1
inline constexpr SettingKey<int> IS_SHOW_BANNER{"isShowBanner", 0};              // a count: each write adds 1
inline constexpr SettingKey<int> CONSENT_IS_ON{"consentIsOn", 0};
inline constexpr SettingKey<int> YEAR_SELECTED{"yearSelected", 0};      // read by consent: under-age tag
inline constexpr SettingKey<std::string_view> CAR_DATAS{"cardatas", ""};  // empty: the list's first car
// Written by the vehicle package itself; declared there.
inline constexpr OwnedSettingKey<int> MOBILE_CONTROLLER{vehicle::InputManager::kMobileControllerKey};

// The fixed keys with their kinds, for checks over the whole table.
struct FixedSettingKey {
  std::string_view name;
  SettingKind kind;
};
inline constexpr std::array<FixedSettingKey, 24> kFixed{{
    {MUSIC_VOLUME.name, SettingKind::Float},
    {SOUND_VOLUME.name, SettingKind::Float},
    {VIBRATION.name, SettingKind::Integer},
    {GRAPHIC_TIER.name, SettingKind::Integer},
    {DEBUG_MODE.name, SettingKind::Integer},
    {IS_RATED.name, SettingKind::Integer},
    {WIN_TO_SHOW.name, SettingKind::Integer},
    {DRIVE_HELPER.name, SettingKind::Float},
    {LINEAR_SENSITIVITY.name, SettingKind::Float},
    {ANGULAR_SENSITIVITY.name, SettingKind::Float},
    {DRIVE_MODE.name, SettingKind::Integer},
    {NEW_VEHICLE_UNLOCKED_00.name, SettingKind::Text},
    {NEW_VEHICLE_UNLOCKED_01.name, SettingKind::Text},
    {FTUE_CHARACTER_SELECT.name, SettingKind::Integer},
    {GAME_MODE.name, SettingKind::Integer},
    {TOTAL_CLAIM.name, SettingKind::Integer},
    {REWARD_ID.name, SettingKind::Text},
    {LAST_CLAIM_INDEX.name, SettingKind::Integer},
    {IS_SHOW_INTERSTITIAL.name, SettingKind::Integer},
    {IS_SHOW_BANNER.name, SettingKind::Integer},
    {CONSENT_IS_ON.name, SettingKind::Integer},
    {YEAR_SELECTED.name, SettingKind::Integer},
    {CAR_DATAS.name, SettingKind::Text},
    {MOBILE_CONTROLLER.name, SettingKind::Integer},
}};

// Composed keys. The item, zone and quest-list ids and the slider and switch names are keys as they
// stand; the others start with one of these prefixes.
inline constexpr std::string_view COLLECTED_PREFIX = "collected_";
inline constexpr std::string_view NATIVE_AD_CLICKS_PREFIX = "totalClick_";
inline constexpr std::string_view NATIVE_AD_SHOWS_PREFIX = "totalShowSuccess_";
inline constexpr std::string_view DASHBOARD_SWITCH_PREFIX = "KEY_";
inline constexpr std::array<std::string_view, 4> kComposedPrefixes{COLLECTED_PREFIX, NATIVE_AD_CLICKS_PREFIX,
                                                                   NATIVE_AD_SHOWS_PREFIX, DASHBOARD_SWITCH_PREFIX};

// The end of an item's trial, in ticks as decimal text.
SettingKey<std::string_view, std::string> ItemTrialEnd(std::string_view itemId);
// A world challenge zone's current level, used modulo its number of levels.
SettingKey<int, std::string> ChallengeLevel(std::string_view zoneId);
// A quest list's current quest, used modulo its length.
SettingKey<int, std::string> QuestIndex(std::string_view questListId);
// Progress collected toward a reward.
SettingKey<int, std::string> Collected(std::string_view rewardId);
// Clicks on, and successful shows of, the native ad of a placement and item.
SettingKey<float, std::string> NativeAdClicks(std::string_view placement, std::string_view item);
SettingKey<float, std::string> NativeAdShows(std::string_view placement, std::string_view item);
// A dashboard switch by its button type's name ("ABS", "ESP", "TCS", "SH"); 1 on.
SettingKey<int, std::string> DashboardSwitch(std::string_view buttonType);
// A control slider's value and a designer switch's state, under the object's name; absent: the
// value or state in the scene.
OwnedSettingKey<float, std::string> SliderValue(std::string_view objectName);
OwnedSettingKey<int, std::string> SwitchState(std::string_view objectName);

// Whether `id` names no fixed key and starts like no composed key, so it may serve as a key itself.
bool IsClearDesignerId(std::string_view id);

}  // namespace SettingsKeys
