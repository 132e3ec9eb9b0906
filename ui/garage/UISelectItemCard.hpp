#pragma once
// The logic every garage item card shares, over the item as an ItemData: thumbnail tint, name,
// price or unlock level, lock and notice markers, the selected state with its animation, and the
// tap. UISelectItemBase<T> adds the item's own type on top.
//
// A card's selection is what it shows: it never writes the catalogue record's `isSelected`, which
// belongs to the catalogue's current item (so a refill of the cards cannot leave the save file
// without a selected item). A refill deselects the card, except the current card of a carousel,
// which keeps its selected state. Items belong to the data hub's catalogues, which live for the run.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

class ItemData;
namespace engine {
class Animator;
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class TextBase;
}  // namespace engine::ui

class UISelectItemCard : public engine::MonoBehaviour {
 public:
  using QuorraEvent = engine::Event<UISelectItemCard*>;

  static constexpr float kSelectSeconds = 0.25f;
  static constexpr float kUnselectSeconds = 0.125f;
  static constexpr float kCheckmarkFadeSeconds = 0.25f;
  static constexpr float kRefusalToastSeconds = 3.0f;
  static constexpr const char* kRefusalToast = "Upgrade MAX or WIN in race to unlock!";
  static constexpr const char* kAnimatorSelected = "IsSelected";

  // Designer settings. `contentTransform` is replaced when the card is created.
  engine::Ref<engine::ui::RectTransform> contentTransform;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  float contentScaleOnSelect = 1.1f;
  float contentScaleOnUnSelect = 0.9f;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> thumbnail;
  engine::Color lockColor{1.0f, 1.0f, 1.0f, 0.5f};
  engine::Ref<engine::GameObject> lockGameObject;
  engine::Ref<engine::ui::Image> checkmark;
  engine::Ref<engine::GameObject> noticeGameObject;
  std::string soundFxOnSelect;
  bool onlyUnlockedCanSelect = true;
  engine::Ref<engine::ui::TextBase> nameLabel;
  engine::Ref<engine::GameObject> priceGroup;
  engine::Ref<engine::ui::Image> priceIcon;
  engine::Ref<engine::Sprite> level;
  engine::Ref<engine::Sprite> hard;
  engine::Ref<engine::Sprite> soft;
  engine::Ref<engine::Sprite> ad;  // also the icon of any currency but Level, Hard and Soft
  engine::Ref<engine::ui::TextBase> priceLabel;
  engine::Ref<engine::Animator> animator;  // optional: plays the selected state instead of the tweens

  // The notice marker may show; cleared for good the first time the card plays its selected state.
  bool isSuggestion = true;
  // Raised with the card itself when a tap selects it.
  QuorraEvent OnSelected;

  // The item shown, or none.
  ItemData* item() const { return item_; }

  bool isSelected() const { return isSelected_; }
  // An unchanged value is ignored; otherwise stored and the matching animation plays.
  void set_isSelected(bool value);

  // The item is not to be had before the player reaches its unlock level.
  static bool IsLevelLocked(const ItemData& item);

  // Deselects the card, then activates or deactivates its object.
  void SetActive(bool active);
  void SetAnimation(bool isOn);
  // Refreshes every visual from the item (deselecting the card unless it is a carousel's current
  // card); nothing without one.
  virtual void Fill();
  // The tap handler.
  void OnSelect();

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Shows `item` from now on; the object takes the item's name.
  void Bind(ItemData* item);
  // The picture cards give their sprite back while disabled and take it again when enabled.
  void ShowPicture(engine::Sprite* picture);
  void ReleasePicture();

 private:
  friend class UIItemCarousel;  // marks its current card

  void KillTweens(bool complete);

  bool isSelected_ = false;
  bool isCarouselCurrent_ = false;
  ItemData* item_ = nullptr;
};
