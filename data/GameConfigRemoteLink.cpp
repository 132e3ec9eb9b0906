/*
 * Bridges remote keys to the live configuration held by DataManager: reads go through the member
 * table's getters, writes through GameConfig::SetRemote after an id check against the catalogues.
 * The live object is fetched anew in each call, so no pointer to it is kept between calls.
 */
#include "data/GameConfigRemoteLink.hpp"

#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/Log.hpp"

namespace {

bool IsLevelId(const std::string& id) {
  ::StageDatas* stages = DataManager::StageDatas();
  // Without the catalogue no id can be confirmed, so a non-empty level id is refused.
  if (!stages) return false;
  for (const Stage& stage : stages->list)
    for (const StageLevel& level : stage.levels)
      if (level.id == id) return true;
  return false;
}

bool IsVehicleId(const std::string& id) {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  VehicleBase* found = nullptr;
  return vehicles && vehicles->TryGetById(id, found);
}

// The ids remote configuration may name must exist: a level id becomes a resource path, a vehicle id
// the first car. Every other key passes.
bool NamesKnownItem(const std::string& key, const sdk::RemoteValue& value) {
  const auto* id = std::get_if<std::string>(&value);
  // A value that is not text passes even under the two id keys; SetRemote is left to deal with it.
  if (!id || id->empty()) return true;
  const bool known = key == "FTUE_Level" ? IsLevelId(*id) : key == "FTUE_Character" ? IsVehicleId(*id) : true;
  if (!known)
    engine::Debug::LogWarning("[GameConfig] Remote " + key + " refused: \"" + *id +
                              "\" is not in the catalogue; the stored value is kept");
  return known;
}

}  // namespace

std::optional<sdk::RemoteValue> GameConfigRemoteLink::currentValue(std::string_view key) {
  ::GameConfig* config = DataManager::GameConfig();
  const GameConfigMember* member = GameConfig::FindMember(key);
  // Local members are answered like unknown keys, so their values do not leave through this link.
  if (!config || !member || !member->remote) return std::nullopt;
  return member->get(*config);
}

bool GameConfigRemoteLink::commit(const Values& values) {
  ::GameConfig* live = DataManager::GameConfig();
  if (!live) return false;
  ::GameConfig next = *live;
  for (const auto& [key, value] : values)
    if (NamesKnownItem(key, value)) next.SetRemote(key, value);
  *live = std::move(next);
  // The new values are already live at this point, so a false result from the save does not undo
  // them.
  return DataManager::Save();
}
