/*
 * Builds the settings keys that depend on an id or name and checks designer ids against the
 * reserved ones. Each built key owns its text as a std::string, so it stays valid after the
 * caller's view is gone.
 */
#include "framework/SettingsKeys.hpp"

#include <algorithm>

namespace SettingsKeys {
namespace {

std::string Join(std::string_view prefix, std::string_view name) { return std::string(prefix) += name; }

// Prefix totalClick_ with placement menu and item gold gives totalClick_menu_gold.
std::string Join(std::string_view prefix, std::string_view placement, std::string_view item) {
  return (Join(prefix, placement) += '_') += item;
}

}  // namespace

// The id is used bare, which is why designer ids have to pass IsClearDesignerId.
SettingKey<std::string_view, std::string> ItemTrialEnd(std::string_view itemId) { return {std::string(itemId), "0"}; }
SettingKey<int, std::string> ChallengeLevel(std::string_view zoneId) { return {std::string(zoneId), 0}; }
SettingKey<int, std::string> QuestIndex(std::string_view questListId) { return {std::string(questListId), 0}; }
SettingKey<int, std::string> Collected(std::string_view rewardId) { return {Join(COLLECTED_PREFIX, rewardId), 0}; }

SettingKey<float, std::string> NativeAdClicks(std::string_view placement, std::string_view item) {
  return {Join(NATIVE_AD_CLICKS_PREFIX, placement, item), 0.0f};
}

SettingKey<float, std::string> NativeAdShows(std::string_view placement, std::string_view item) {
  // An absent count reads as 0.001, not 0, so a test for zero does not detect it.
  return {Join(NATIVE_AD_SHOWS_PREFIX, placement, item), 0.001f};
}

SettingKey<int, std::string> DashboardSwitch(std::string_view buttonType) {
  return {Join(DASHBOARD_SWITCH_PREFIX, buttonType), 1};
}

// Carries no absent value, so the caller supplies one on each read.
OwnedSettingKey<float, std::string> SliderValue(std::string_view objectName) { return {std::string(objectName)}; }
OwnedSettingKey<int, std::string> SwitchState(std::string_view objectName) { return {std::string(objectName)}; }

// For example, gameMode fails as a fixed key and collected_7 fails on its prefix, while GameMode
// passes because the comparison is case-sensitive.
bool IsClearDesignerId(std::string_view id) {
  const auto fixed = [id](const FixedSettingKey& key) { return key.name == id; };
  const auto composed = [id](std::string_view prefix) { return id.starts_with(prefix); };
  return std::none_of(kFixed.begin(), kFixed.end(), fixed) &&
         std::none_of(kComposedPrefixes.begin(), kComposedPrefixes.end(), composed);
}

}  // namespace SettingsKeys
