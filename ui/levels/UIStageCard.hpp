#pragma once
// What the older stage and level cards share: the button, the picture, the title and the lock and
// notice marks of a catalogue item, filled the same way for a stage and for a level.
//
// A stage or level that is unlocked by the player's level opens once that level is above its
// unlock price. The notice mark shows while the item's count is negative (never seen); a click
// marks it seen.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

class ItemData;
namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class TextLabel;
}  // namespace engine::ui

class UIStageCard : public engine::MonoBehaviour {
 public:
  // Designer references; every one may be missing.
  engine::Ref<engine::ui::Button> button;  // the first one on the card or below it when unset
  engine::Ref<engine::ui::Image> thumbnail;
  engine::Ref<engine::ui::TextLabel> title;
  engine::Ref<engine::GameObject> iconLock;
  engine::Ref<engine::GameObject> iconNotice;

  void SetActive(bool active);

  void Awake() override;

 protected:
  virtual void OnClick() = 0;
  void Fill(ItemData& item, engine::Sprite* picture);
  // Marks the item's notice as seen.
  static void MarkSeen(ItemData& item);
};
