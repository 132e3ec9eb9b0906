#include "content/MapLists.hpp"

#include <memory>

#include "content/DefaultCatalogues.hpp"
#include "data/MapDatas.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"

void MapLists::Register() {
  auto free = std::make_unique<MapDatas>();
  free->mode = MapDatas::Mode::Free;
  auto career = std::make_unique<MapDatas>();
  career->mode = MapDatas::Mode::Career;
  if (std::optional<StageDatas> stages = DefaultCatalogues::Stages())
    for (Stage& stage : stages->list)
      for (StageLevel& level : stage.levels) {
        MapDatas& list = level.mode == GameMode::Free ? *free : *career;
        // Quietly none for a level whose template is not built yet: nothing opens a map from here.
        list.mapList.push_back({level.name, level.id, {}, engine::Resources::Load<engine::Prefab>(level.id)});
      }
  engine::Resources::Register(kFree, std::move(free));
  engine::Resources::Register(kCareer, std::move(career));
}
