/*
 * Binds the two mode buttons to one routine that fills the map list and then reveals it. Start
 * hides the list, and each opening fills it again for the mode asked.
 */
#include "ui/levels/UIShowRoom.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "ui/showroom/MapSelector.hpp"

void UIShowRoom::Awake() {
  if (engine::ui::Button* b = freeModeButton.get()) b->onClick.Bind([this] { ShowMap(MapDatas::Mode::Free); }, this);
  if (engine::ui::Button* b = careerModeButton.get())
    b->onClick.Bind([this] { ShowMap(MapDatas::Mode::Career); }, this);
}

void UIShowRoom::Start() {
  if (MapSelector* selector = mapSelector.get()) selector->gameObject()->SetActive(false);
}

void UIShowRoom::ShowMap(MapDatas::Mode mode) {
  MapSelector* selector = mapSelector.get();
  if (!selector) return;
  selector->Show(mode);
  selector->gameObject()->SetActive(true);
}
