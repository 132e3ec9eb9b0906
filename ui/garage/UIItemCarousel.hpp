#pragma once
// The mechanics every garage carousel shares: one card per item under the content, one current
// card, the action row of four buttons for it, a programmatic scroll that brings a card to the
// reference position, and the band effect that fades, shrinks and slides out the cards beyond the
// two edge markers. UIItemBaseListView<T,U> and UIVehicleListView put their own types and event on
// top of it.
//
// The carousel owns its card objects. Dragging the content by hand never changes the current card:
// only a tap or the end of a programmatic scroll does. The band effect runs in the late pass, so it
// sees the positions the scroll view and the tweens set in the same frame; its distances are world
// units, the content offset 100 content units per world unit.
#include <functional>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "ui/garage/UISelectItemCard.hpp"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class GridLayoutGroup;
class ScrollRect;
class TextBase;
}  // namespace engine::ui

class UIItemCarousel : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;

  static constexpr float kBandOffsetPerUnit = 100.0f;  // content units per world unit beyond a marker
  static constexpr float kScrollSecondsPerUnit = 0.001f;
  static constexpr float kMinScrollSeconds = 0.25f;
  static constexpr float kMaxScrollSeconds = 1.0f;
  static constexpr int kFreeAdPriceBelow = 2;

  // Designer settings.
  engine::Ref<engine::Prefab> itemPrefab;  // its root holds the card component
  engine::Ref<engine::Transform> contentTransform;
  engine::Ref<engine::ui::Button> buttonSelect;  // the vehicle carousel's play button
  engine::Ref<engine::ui::Button> buttonLock;
  engine::Ref<engine::ui::Button> buttonBuySoft;
  engine::Ref<engine::ui::TextBase> buttonBuySoftPrice;
  engine::Ref<engine::ui::Button> buttonBuyAds;
  engine::Ref<engine::ui::TextBase> buttonBuyAdsPrice;
  engine::Ref<engine::Transform> startTransform;
  engine::Ref<engine::Transform> endTransform;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::Transform> contentView;
  engine::Ref<engine::ui::GridLayoutGroup> gridLayout;  // optional: defines the cell width
  float gridItemWidth = 200.0f;                          // one cell plus spacing, content units
  float minScale = 0.8f;

  // The cards, in item order.
  const std::vector<engine::Ref<UISelectItemCard>>& cards() const { return uiList_; }
  UISelectItemCard* currentCard() const { return current_.get(); }

  // Activates or deactivates the carousel's object; activation then refills the cards.
  void SetActive(bool active);
  // Destroys every card (the list the cards were built from stays set).
  void CleanData();
  // Refills the action row for the current card; nothing without one or without its item. An item
  // below the player's unlock level offers only the lock button.
  void FillButton();
  // Tweens the content so that the card at `index` stands at the reference position; a new scroll
  // kills a running one, whose completion then never runs. Dragging is off until it completes.
  void ScrollToIndex(int index, Action onDone);
  // The scroll's length for a card: clamp(width x index x 0.001, 0.25, 1) seconds.
  static float ScrollSeconds(float cellWidth, int index);

  void LateUpdate() override;

 protected:
  // Makes `card` current: the old one deselects, the subclass announces the change, then the
  // current card (changed or not) is selected and the action row refilled.
  void SetCurrentCard(UISelectItemCard* card);
  // Whether cards were built from `list` already (the cards are built once per list).
  bool BuiltFrom(const void* list) const { return !uiList_.empty() && (list == nullptr || list == builtFrom_); }
  // One card of type C per item of `items`, each showing its item and reporting its taps to
  // `onSelected` of `owner`; with `activate` each card is also switched on.
  template <class C, class Item, class Owner>
  void BuildCards(std::vector<Item>& items, Owner* owner, void (Owner::*onSelected)(UISelectItemCard*), bool activate);
  virtual void AnnounceCurrent(UISelectItemCard* card) = 0;
  // Refills every card; the vehicle carousel then scrolls to the current vehicle.
  virtual void FillData() = 0;
  // What the end of a programmatic scroll does (generic: onDone, then dragging back on).
  virtual void OnScrollCompleted(int index, const Action& onDone);
  void SetDragging(bool on);

 private:
  engine::GameObject* InstantiateCard();
  void Append(UISelectItemCard* card);
  void ApplyBand(UISelectItemCard& card, float start, float end) const;

  std::vector<engine::Ref<UISelectItemCard>> uiList_;
  engine::Ref<UISelectItemCard> current_;
  const void* builtFrom_ = nullptr;
};

template <class C, class Item, class Owner>
void UIItemCarousel::BuildCards(std::vector<Item>& items, Owner* owner, void (Owner::*onSelected)(UISelectItemCard*),
                                bool activate) {
  builtFrom_ = &items;
  for (Item& item : items) {
    engine::GameObject* built = InstantiateCard();
    C* card = built ? built->template GetComponent<C>() : nullptr;
    if (!card) continue;
    card->OnSelected.Add(owner, onSelected);
    Append(card);
    card->Init(&item);
    if (activate) card->SetActive(true);
  }
}
