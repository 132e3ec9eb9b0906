/*
 * Keeps a row of item cards with one current card, matches the action buttons to it, scrolls the
 * content and fades the cards beyond the edges. SetCurrentCard is the centre: it moves the
 * selection, lets the subclass announce the item and calls FillButton. ScrollToIndex hands the
 * content to a tween that ends in OnScrollCompleted, which gives dragging back. LateUpdate works
 * apart from both and restyles the cards from their positions alone.
 */
#include "ui/garage/UIItemCarousel.hpp"

#include <algorithm>
#include <cmath>

#include "data/ItemData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweener.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/TextBase.hpp"

namespace {

void ShowButton(const engine::Ref<engine::ui::Button>& button, bool shown) {
  if (engine::ui::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::ui::TextBase>& label, const std::string& text) {
  if (engine::ui::TextBase* l = label.get()) l->set_text(text);
}

}  // namespace

void UIItemCarousel::SetActive(bool active) {
  gameObject()->SetActive(active);
  if (active) FillData();
}

void UIItemCarousel::CleanData() {
  for (const engine::Ref<UISelectItemCard>& card : uiList_)
    if (UISelectItemCard* c = card.get()) engine::Destroy(c->gameObject());
  uiList_.clear();
  // The current card is dropped without an announcement; with the list empty, the next InitData
  // builds cards again even for the same items.
  current_.reset();
  builtFrom_ = nullptr;
}

engine::GameObject* UIItemCarousel::InstantiateCard() {
  return engine::Instantiate(itemPrefab.get(), contentTransform.get());
}

void UIItemCarousel::Append(UISelectItemCard* card) { uiList_.emplace_back(card); }

void UIItemCarousel::SetCurrentCard(UISelectItemCard* card) {
  UISelectItemCard* old = current_.get();
  if (card != old) {
    if (old) {
      old->isCarouselCurrent_ = false;
      old->set_isSelected(false);
    }
    // The reference and the flag are set before the announcement, so a listener already sees the
    // new current card, and a Fill it triggers does not deselect that card.
    current_ = engine::Ref<UISelectItemCard>(card);
    if (card) card->isCarouselCurrent_ = true;
    AnnounceCurrent(card);
  }
  // Read again because a listener may have changed the current card during the announcement.
  if (UISelectItemCard* now = current_.get()) {
    now->set_isSelected(true);
    FillButton();
  }
}

void UIItemCarousel::FillButton() {
  const UISelectItemCard* card = current_.get();
  const ItemData* item = card ? card->item() : nullptr;
  if (!item) return;
  for (const auto* button : {&buttonSelect, &buttonLock, &buttonBuySoft, &buttonBuyAds}) ShowButton(*button, false);
  // Ownership is tested before the level lock, so an owned item stays selectable whatever the
  // player's level.
  if (item->isOwner) {
    ShowButton(buttonSelect, true);
  } else if (UISelectItemCard::IsLevelLocked(*item)) {
    ShowButton(buttonLock, true);
  } else if (item->currencyType == CurrencyType::Ad) {
    ShowButton(buttonBuyAds, true);
    // With 1 of 3 videos watched the label reads "WATCH 1/3"; a price of 1 is below 2 and reads
    // "FREE".
    SetLabel(buttonBuyAdsPrice, item->price < kFreeAdPriceBelow ? std::string("FREE")
                                                                : "WATCH " + engine::text::ToString(item->isOwnerPay) + "/" +
                                                                      engine::text::ToString(item->price));
  } else if (item->currencyType == CurrencyType::Soft) {
    ShowButton(buttonBuySoft, true);
    SetLabel(buttonBuySoftPrice, engine::text::ToString(item->price));
  } else {
    ShowButton(buttonLock, true);
  }
}

float UIItemCarousel::ScrollSeconds(float cellWidth, int index) {
  // At a cell width of 200, index 1 gives 0.2 and is raised to 0.25, index 3 gives 0.6, and index
  // 8 gives 1.6 and is cut to 1.
  return std::clamp(cellWidth * static_cast<float>(index) * kScrollSecondsPerUnit, kMinScrollSeconds, kMaxScrollSeconds);
}

void UIItemCarousel::SetDragging(bool on) {
  if (engine::ui::ScrollRect* scroll = scrollRect.get()) scroll->horizontal = on;
}

void UIItemCarousel::ScrollToIndex(int index, Action onDone) {
  if (const engine::ui::GridLayoutGroup* grid = gridLayout.get()) gridItemWidth = grid->cellSize.x + grid->spacing.x;
  engine::Transform* content = contentView.get();
  if (content) engine::Tweens::Kill(content);
  SetDragging(false);
  if (!content) return;
  // Cells of 180 with a spacing of 20 make 200, so index 3 moves the content to x -600.
  const float distance = gridItemWidth * static_cast<float>(index);
  engine::Tweener& tween = engine::DOLocalMoveX(content, -distance, ScrollSeconds(gridItemWidth, index)).SetEase(engine::Ease::InOutCubic);
  // The tween may outlive the carousel, so its callback checks the reference before use.
  engine::Ref<UIItemCarousel> self(this);
  tween.OnComplete([self, index, onDone] {
    if (UIItemCarousel* carousel = self.get()) carousel->OnScrollCompleted(index, onDone);
  });
}

void UIItemCarousel::OnScrollCompleted(int /*index*/, const Action& onDone) {
  if (onDone) onDone();
  SetDragging(true);
}

void UIItemCarousel::ApplyBand(UISelectItemCard& card, float start, float end) const {
  engine::Transform* own = card.transform();
  engine::ui::CanvasGroup* group = card.canvasGroup.get();
  engine::ui::RectTransform* content = card.contentTransform.get();
  const float x = own->position().x;
  if (x < start || x > end) {
    // A card 0.3 units beyond an edge gets alpha 0.7 and an outward offset of 30 content units,
    // while its scale of 0.7 is raised to a minScale of 0.8. From 1 unit on alpha is 0, though the
    // offset keeps growing.
    const float d = std::fabs(x < start ? x - start : x - end);
    const float t = std::min(d, 1.0f);
    if (minScale < 1.0f) {
      const float k = std::max(1.0f - t, minScale);
      own->set_localScale({k, k, 1.0f});
    }
    if (group) group->set_alpha(1.0f - t);
    if (content) content->set_localPosition({(x < start ? -kBandOffsetPerUnit : kBandOffsetPerUnit) * d, 0.0f, 0.0f});
  } else {
    if (group) group->set_alpha(1.0f);
    own->set_localScale(engine::Vector3::one());
    if (content) content->set_localPosition(engine::Vector3::zero());
  }
  if (content) {
    const bool hidden = own->localScale().x == 0.0f || (group && group->alpha() == 0.0f);
    // The comparison limits SetActive to real changes, as this runs for the cards every frame.
    if (content->gameObject()->activeSelf() == hidden) content->gameObject()->SetActive(!hidden);
  }
}

void UIItemCarousel::LateUpdate() {
  const engine::Transform* startMarker = startTransform.get();
  const engine::Transform* endMarker = endTransform.get();
  if (!startMarker || !endMarker) return;
  const float start = startMarker->position().x;
  const float end = endMarker->position().x;
  for (const engine::Ref<UISelectItemCard>& card : uiList_)
    if (UISelectItemCard* c = card.get()) ApplyBand(*c, start, end);
}
