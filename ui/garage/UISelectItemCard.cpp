/*
 * Draws one catalogue item as a card and turns a tap into a selection. Bind stores the item, Fill
 * derives the tint, lock, price and name from it and from the player's cash and level, and
 * set_isSelected drives SetAnimation, which uses the animator if there is one and tweens
 * otherwise. OnSelect marks the card and then raises OnSelected, through which a carousel makes it
 * current. The item is held by pointer, so what Fill and OnSelect write to it changes the bound
 * item itself.
 */
#include "ui/garage/UISelectItemCard.hpp"

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/ItemData.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextBase.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "services/SoundManager.hpp"
#include "ui/hud/UIToast.hpp"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

// The first button on the card's own object or its active children, else one on its own object.
engine::ui::Button* FindButton(const engine::GameObject& card) {
  if (engine::ui::Button* found = card.GetComponentInChildren<engine::ui::Button>()) return found;
  return card.GetComponent<engine::ui::Button>();
}

// The player's level; 1 without a profile.
int PlayerLevel() {
  const ::UserData* user = DataManager::UserData();
  return user ? user->levelData.level() : 1;
}

}  // namespace

// Here unlockPrice is compared as a level: a value of 5 locks the item at level 4 and frees it at
// level 5.
bool UISelectItemCard::IsLevelLocked(const ItemData& item) { return PlayerLevel() < item.unlockPrice; }

void UISelectItemCard::Awake() {
  if (!button) button = engine::Ref<engine::ui::Button>(FindButton(*gameObject()));
  if (engine::ui::Button* tap = button.get()) tap->onClick.Bind(this, &UISelectItemCard::OnSelect);
  engine::Transform* first = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  auto* content = dynamic_cast<engine::ui::RectTransform*>(first);
  // Without a RectTransform as first child the card falls back to its own, so the selection scale
  // then applies to the whole card.
  if (!content) content = dynamic_cast<engine::ui::RectTransform*>(transform());
  contentTransform = engine::Ref<engine::ui::RectTransform>(content);
  if (content) content->set_localScale({contentScaleOnUnSelect, contentScaleOnUnSelect, contentScaleOnUnSelect});
  if (engine::ui::Image* mark = checkmark.get()) mark->gameObject()->SetActive(false);
}

// The tweens stop where they are instead of jumping to their end, as their targets go away with
// the card.
void UISelectItemCard::OnDestroy() { KillTweens(false); }

void UISelectItemCard::Bind(ItemData* shown) {
  item_ = shown;
  if (shown) gameObject()->set_name(shown->name);
}

void UISelectItemCard::ShowPicture(engine::Sprite* picture) {
  if (engine::ui::Image* image = thumbnail.get()) image->set_sprite(picture);
}

void UISelectItemCard::ReleasePicture() {
  engine::ui::Image* image = thumbnail.get();
  if (!image) return;
  // Unloading needs the pointer the image still holds, so it comes before the clear; the clear
  // then keeps the image from naming an unloaded sprite.
  engine::Resources::UnloadAsset(image->sprite());
  image->set_sprite(nullptr);
}

void UISelectItemCard::set_isSelected(bool value) {
  // An unchanged value stops here, so the carousel selecting a card that its tap already selected
  // does not restart the animation.
  if (value == isSelected_) return;
  isSelected_ = value;
  SetAnimation(value);
}

void UISelectItemCard::SetActive(bool active) {
  set_isSelected(false);
  gameObject()->SetActive(active);
}

void UISelectItemCard::KillTweens(bool complete) {
  if (engine::ui::RectTransform* content = contentTransform.get()) engine::Tweens::Kill(content, complete);
  if (engine::ui::Image* mark = checkmark.get()) engine::Tweens::Kill(mark, complete);
}

void UISelectItemCard::SetAnimation(bool isOn) {
  if (engine::Animator* states = animator.get()) {
    states->SetBool(kAnimatorSelected, isOn);
    return;
  }
  // Running tweens are finished first, so the fade-out of an earlier deselect cannot later switch
  // off a checkmark that was just shown again.
  KillTweens(true);
  engine::ui::RectTransform* content = contentTransform.get();
  engine::ui::Image* mark = checkmark.get();
  if (isOn) {
    isSuggestion = false;
    Show(noticeGameObject, false);
    if (content) {
      const engine::Vector3 scale = content->localScale();
      engine::DOScale(content, {contentScaleOnSelect, contentScaleOnSelect, scale.z}, kSelectSeconds)
          .SetEase(engine::Ease::InCubic);
    }
    if (mark) {
      engine::GameObject* markObject = mark->gameObject();
      markObject->SetActive(true);
      // The fade-in starts from full transparency, whatever alpha the checkmark was left with.
      engine::Color c = mark->color();
      c.a = 0.0f;
      mark->set_color(c);
      engine::Ref<engine::GameObject> held(markObject);
      engine::ui::DOFade(mark, 1.0f, kCheckmarkFadeSeconds).OnComplete([held] {
        if (engine::GameObject* go = held.get()) go->SetActive(true);
      });
    }
    return;
  }
  if (content) {
    const engine::Vector3 scale = content->localScale();
    engine::DOScale(content, {contentScaleOnUnSelect, contentScaleOnUnSelect, scale.z}, kUnselectSeconds)
        .SetEase(engine::Ease::InCubic);
  }
  if (mark) {
    engine::Ref<engine::GameObject> held(mark->gameObject());
    // The checkmark is switched off only once the fade ends, or it would vanish at once; the
    // reference covers an object destroyed in the meantime.
    engine::ui::DOFade(mark, 0.0f, kCheckmarkFadeSeconds).OnComplete([held] {
      if (engine::GameObject* go = held.get()) go->SetActive(false);
    });
  }
}

void UISelectItemCard::Fill() {
  ItemData* shown = item_;
  if (!shown) return;
  // A refill drops a stray selection but leaves the carousel's current card selected.
  if (!isCarouselCurrent_) set_isSelected(false);
  if (shown->isOwner) {
    // Ownership implies unlocked, and setting it here makes the tint and the lock below follow.
    shown->isUnlocked = true;
  } else {
    // An ad item always qualifies, a cash item once the balance covers it: 500 cash is enough for
    // a price of 500. The notice then shows only if the card is marked as a suggestion.
    const bool obtainableNow = shown->currencyType == CurrencyType::Ad ||
                               (shown->currencyType == CurrencyType::Soft && CurrencyManager::TotalSoft() >= shown->price);
    if (obtainableNow) Show(noticeGameObject, isSuggestion);
  }
  if (engine::ui::Image* picture = thumbnail.get()) picture->set_color(shown->isUnlocked ? engine::Color::white() : lockColor);
  Show(lockGameObject, !shown->isUnlocked);
  if (!shown->isOwner) {
    const bool levelLocked = IsLevelLocked(*shown);
    // The level lock outranks the currency: an item needing level 5 shows the level icon and "05",
    // and its price with the currency icon appears only once that level is reached.
    engine::Sprite* icon = levelLocked                                     ? level.get()
                           : shown->currencyType == CurrencyType::Soft ? soft.get()
                           : shown->currencyType == CurrencyType::Hard ? hard.get()
                                                                       : ad.get();
    if (engine::ui::Image* image = priceIcon.get()) image->set_sprite(icon);
    if (engine::ui::TextBase* label = priceLabel.get())
      label->set_text(levelLocked ? engine::text::ToString(shown->unlockPrice, "00") : engine::text::ToString(shown->price));
  }
  Show(priceGroup, !shown->isOwner);
  if (engine::ui::TextBase* label = nameLabel.get()) label->set_text(engine::text::ToUpperInvariant(shown->name));
}

void UISelectItemCard::OnSelect() {
  ItemData* shown = item_;
  // A refused tap ends with the toast, before any selection, sound or event, so the carousel keeps
  // its current card.
  if (onlyUnlockedCanSelect && shown && !shown->isUnlocked && !shown->isOwner) {
    UIToast::ShowNotice(kRefusalToast, kRefusalToastSeconds);
    return;
  }
  if (shown && shown->count < 0) {
    shown->count = 0;
    // Fill has to run before the selection below, because on a card that is not yet current it
    // deselects and would undo it.
    Fill();
  }
  set_isSelected(true);
  SoundManager::Play(soundFxOnSelect);
  OnSelected.Invoke(this);
}
