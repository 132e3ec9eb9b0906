/*
 * Carries a fixed table of configuration keys between the live configuration and the remote
 * service, in both directions. Init hands the live values over as defaults and must finish with
 * RemoteStatus Completed before Get is run, or the fetch is refused. Get fetches, and CopyBack
 * receives the outcome, gathers a value for every key and commits them as one set.
 * RemoteConfigLink supplies the current values and takes the new ones, so a key the service lacks
 * keeps its live value.
 */
#include "services/FirebaseRemote.hpp"

#include "engine/core/Log.hpp"
#include "services/FirebaseManager.hpp"
#include "services/RemoteConfigLink.hpp"

namespace {
using K = FirebaseRemote::Kind;

// Each kind must match the type the live configuration holds for that name: std::get throws on a
// mismatch, and CopyBack then commits nothing.
constexpr FirebaseRemote::Key kKeys[] = {
    {"bundleVersion", K::Int},
    {"forceVersion", K::Text},
    {"inAppUpdate", K::Bool},
    {"FTUE_Play", K::Bool},
    {"FTUE_Character", K::Text},
    {"FTUE_CharacterSelect", K::Bool},  // not a declared name
    {"FTUE_Level", K::Text},
    {"FTUE_LevelVariant", K::Text},
    {"timePlayToShowAd", K::Float},
    {"timePlayToShowAdReduce", K::Float},
    {"timePlayToShowOpenAd", K::Float},
    {"timeToWaitOpenAd", K::Float},
    {"adShowInterFTUE", K::Int},
    {"adShowFromLevel", K::Int},
    {"adInterOnStart", K::Bool},
    {"adInterOnComplete", K::Bool},
    {"adUseBackup", K::Bool},
    {"adUseBackupRewardInter", K::Bool},
    {"adUseBackupBannerInter", K::Bool},
    {"adUseOpenBackup", K::Bool},
    {"adUseNative", K::Bool},
    {"adUseNativeClickReLoad", K::Bool},
    {"adUseNativeTimeReLoad", K::Float},
    {"adUseNativeBannerSwitch", K::Int},
    {"adUseBannerTimeReLoad", K::Int},
    {"adUseBannerSwitch", K::Int},
    {"adUseInPlay", K::Bool},
    {"forceInterToReward", K::Bool},
    {"rewardLevel", K::Int},
    {"rewardByAd", K::Int},
    {"rewardLevelScale", K::Float},
    {"carPriceRepairScale", K::Float},
    {"questMission", K::Float},
    {"questMissionByTimeShowAds", K::Bool},
    {"questTimeOut", K::Float},
    {"totalCarTraffic", K::Int},
};

std::string Tagged(std::string_view text) { return std::string(FirebaseManager::TAG) + std::string(text); }

// The fetched value of `key` in its kind, the live value standing in for what the service lacks.
sdk::RemoteValue Fetched(const FirebaseRemote::Key& key, const sdk::RemoteValue& current) {
  const std::string name = key.name;
  switch (key.kind) {
    // If the live value is 5 and the service lacks the key, 5 is read as the default and written
    // back unchanged.
    case K::Int: return FirebaseManager::RemoteGetValueInt(name, std::get<std::int32_t>(current));
    case K::Float: return FirebaseManager::RemoteGetValueFloat(name, std::get<float>(current));
    case K::Bool: return FirebaseManager::RemoteGetValueBoolean(name, std::get<bool>(current));
    case K::Text: return FirebaseManager::RemoteGetValueString(name, std::get<std::string>(current));
  }
  return current;
}
}  // namespace

std::span<const FirebaseRemote::Key> FirebaseRemote::Keys() { return kKeys; }

sdk::RemoteDefaults FirebaseRemote::Defaults() {
  sdk::RemoteDefaults defaults;
  for (const Key& key : kKeys) {
    std::optional<sdk::RemoteValue> value = RemoteConfigLink::CurrentValue(key.name);
    // One name without a live value empties the whole list, so a partial set of defaults is not
    // handed over.
    if (!value) return {};
    defaults.emplace_back(key.name, std::move(*value));
  }
  return defaults;
}

engine::Routine FirebaseRemote::Init() { co_await FirebaseManager::DoCheckStatus(Defaults(), kTimeOut); }

engine::Routine FirebaseRemote::Get() {
  co_await FirebaseManager::DoFetchRemoteData(&CopyBack, kCacheExpirationHours, kTimeOut);
}

// Runs for failed outcomes as well; those skip the copy and only log the status.
void FirebaseRemote::CopyBack(FirebaseStatus status) {
  if (status == FirebaseStatus::Success) {
    try {
      // Values are gathered here first, so an exception halfway through the table leaves the live
      // configuration untouched.
      RemoteConfigLink::Values values;
      for (const Key& key : kKeys) {
        const std::optional<sdk::RemoteValue> current = RemoteConfigLink::CurrentValue(key.name);
        if (!current) throw std::runtime_error(std::string("no configuration holds ") + key.name);
        values.emplace_back(key.name, Fetched(key, *current));
      }
      if (!RemoteConfigLink::Commit(values)) engine::Debug::LogError(Tagged("Remote configuration not put in force"));
    } catch (const std::exception& e) {
      // Nothing was committed: the configuration in force stays whole.
      engine::Debug::LogError(Tagged("Remote configuration copy: ") + e.what());
    }
  }
  FirebaseManager::LogStatus();
}
