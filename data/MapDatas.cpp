/*
 * Finds the map lists among the resources and remembers the chosen map for the runtime. The first
 * list loaded serves as the instance and holds pointers to all of them, itself included, which
 * GetListMap searches by mode.
 */
#include "data/MapDatas.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"

namespace {

struct MapDatasState {
  MapDatas* instance = nullptr;
  std::optional<MapDatas::Map> currentMap;
};

MapDatasState& State() { return engine::PerRuntime<MapDatasState>::Get(); }

}  // namespace

MapDatas* MapDatas::instance() {
  // After a failed load the instance stays null, so the next call tries again and logs again.
  if (!State().instance) LoadDatas();
  return State().instance;
}

void MapDatas::LoadDatas() {
  std::vector<MapDatas*> lists = engine::Resources::LoadAll<MapDatas>(resourceDataPath);
  if (lists.empty()) {
    engine::Debug::LogError("Cannot Load Map Data");
    State().instance = nullptr;
    return;
  }
  // Taken before the move below, which leaves `lists` without its contents.
  MapDatas* first = lists.front();
  first->datas = std::move(lists);
  State().instance = first;
}

const std::vector<MapDatas::Map>* MapDatas::GetListMap(Mode mode) {
  const MapDatas* lists = instance();
  if (!lists) return nullptr;
  for (const MapDatas* list : lists->datas)
    if (list && list->mode == mode) return &list->mapList;
  return nullptr;
}

const std::optional<MapDatas::Map>& MapDatas::currentMap() { return State().currentMap; }

// Stores a copy, so the choice does not depend on the caller's map staying alive.
void MapDatas::set_currentMap(const Map& map) { State().currentMap = map; }

std::string MapDatas::ModeName(Mode mode) { return mode == Mode::Career ? "Career" : "Free"; }
