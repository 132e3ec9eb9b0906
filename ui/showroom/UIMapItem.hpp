#pragma once
// One row of the showroom's map list: shows its map's name; its select button makes that map the
// player's pick.
#include "data/MapDatas.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIMapItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> nameLabel;
  engine::Ref<engine::ui::Button> selectButton;
  MapDatas::Map data;

  void Start() override;
  // Keeps `map` and shows its name.
  void UpdateData(const MapDatas::Map& map);
  void SelectMap();
};
