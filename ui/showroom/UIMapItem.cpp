/*
 * Keeps its own copy of the map passed to UpdateData, which SelectMap later hands to MapDatas when
 * the button is clicked.
 */
#include "ui/showroom/UIMapItem.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

void UIMapItem::Start() {
  if (engine::ui::Button* button = selectButton.get()) button->onClick.Bind(this, &UIMapItem::SelectMap);
}

void UIMapItem::UpdateData(const MapDatas::Map& map) {
  data = map;
  if (engine::ui::Text* label = nameLabel.get()) label->set_text(map.name);
}

void UIMapItem::SelectMap() { MapDatas::set_currentMap(data); }
