#pragma once
// The showroom's map panel: its two buttons open the map list of free roam and of the career. The
// list starts hidden.
#include "data/MapDatas.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class MapSelector;
namespace engine::ui {
class Button;
}

class UIShowRoom : public engine::MonoBehaviour {
 public:
  engine::Ref<MapSelector> mapSelector;
  engine::Ref<engine::ui::Button> freeModeButton;
  engine::Ref<engine::ui::Button> careerModeButton;

  // Fills the list with the maps of `mode` and shows it.
  void ShowMap(MapDatas::Mode mode);

  void Awake() override;
  void Start() override;
};
