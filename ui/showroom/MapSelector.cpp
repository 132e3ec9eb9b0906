/*
 * Show reuses the rows it already has, asks CreateUIMapItems for missing ones, and hides the
 * surplus instead of destroying it, so the row list only grows.
 */
#include "ui/showroom/MapSelector.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Text.hpp"
#include "ui/showroom/UIMapItem.hpp"

void MapSelector::Show(MapDatas::Mode shown) {
  mode = shown;
  if (engine::ui::Text* label = modeLabel.get()) label->set_text(engine::text::ToUpperInvariant(MapDatas::ModeName(shown) + modeSuffixes));
  const std::vector<MapDatas::Map>* maps = MapDatas::GetListMap(shown);
  const std::size_t mapCount = maps ? maps->size() : 0;
  // Covers both cases in one pass: five maps with three rows create two more, and two maps with
  // three rows hide the third. The bound is fixed before the loop because creating rows lengthens
  // the list.
  const std::size_t rows = std::max(mapCount, mapItems.size());
  for (std::size_t i = 0; i < rows; ++i) {
    UIMapItem* row = i < mapItems.size() ? mapItems[i].get() : CreateUIMapItems();
    if (!row) continue;
    if (i < mapCount) row->UpdateData((*maps)[i]);
    row->gameObject()->SetActive(i < mapCount);
  }
}

UIMapItem* MapSelector::CreateUIMapItems() {
  engine::GameObject* built = engine::Instantiate(itemPrefab.get(), itemContainer.get());
  UIMapItem* row = built ? built->GetComponent<UIMapItem>() : nullptr;
  if (!row) {
    engine::Debug::LogError("MapSelector: the row template has no UIMapItem");
    // The instance already sits in the container, so an unusable one has to be removed.
    if (built) engine::Destroy(built);
    return nullptr;
  }
  mapItems.emplace_back(row);
  return row;
}
