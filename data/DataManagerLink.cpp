/*
 * Answers the services' requests from DataManager's static accessors on each call, so it keeps no
 * state that could go stale. Before the first load the profile, level and configuration requests
 * yield no totals, false or the JSON text null.
 */
#include "data/DataManagerLink.hpp"

#include "data/DataManager.hpp"
#include "data/RecordJson.hpp"
#include "data/StageDatas.hpp"
#include "engine/math/Saturate.hpp"

std::optional<DataHubLink::ProfileTotals> DataManagerLink::profileTotals() {
  const UserData* profile = DataManager::UserData();
  if (!profile) return std::nullopt;
  return ProfileTotals{profile->totalPlay(), profile->totalComplete, profile->totalSoftCurrency(),
                       profile->totalHardCurrency()};
}

bool DataManagerLink::hasCurrentLevel() {
  StageDatas* stages = DataManager::StageDatas();
  return stages && stages->currentLevel() != nullptr;
}

std::string DataManagerLink::gameConfigJson() {
  const GameConfig* config = DataManager::GameConfig();
  return config ? RecordJson::Write(*config).dump() : std::string("null");
}

bool DataManagerLink::addNitro(int amount) {
  UserData* profile = DataManager::UserData();
  if (!profile) return false;
  // A negative amount takes nitro away. The change stays in memory until the next
  // DataManager::Save.
  profile->nitro = engine::SaturateInt32(std::int64_t{profile->nitro} + amount);
  return true;
}

int DataManagerLink::bundleVersion() { return DataManager::BundleVersion(); }

engine::Event<>& DataManagerLink::onLoaded() { return DataManager::OnLoaded(); }
