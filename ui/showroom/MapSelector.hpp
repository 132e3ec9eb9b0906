#pragma once
// The showroom's map list: one row per map of a list (free roam or career), rows made from a template
// on demand and kept, rows past the list's end hidden, and the list's title above them.
#include <string>
#include <vector>

#include "data/MapDatas.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
namespace engine::ui {
class ScrollRect;
class Text;
}  // namespace engine::ui
class UIMapItem;

class MapSelector : public engine::MonoBehaviour {
 public:
  MapDatas::Mode mode = MapDatas::Mode::Free;
  engine::Ref<engine::ui::Text> modeLabel;
  engine::Ref<engine::ui::ScrollRect> scrollMap;
  engine::Ref<engine::Transform> itemContainer;
  engine::Ref<engine::Prefab> itemPrefab;  // its root holds a UIMapItem
  std::vector<engine::Ref<UIMapItem>> mapItems;
  std::string modeSuffixes = "Mode";

  // Titles the list after `mode` ("FREEMODE") and fills the rows with its maps; without a list of
  // that mode every row hides.
  void Show(MapDatas::Mode mode);
  // A new row under the container (with the template's local layout), appended to the rows; none (logged) without a usable template.
  UIMapItem* CreateUIMapItems();
};
