/*
 * Fills the parts shared by both cards from a catalogue item and routes the button to the derived
 * card's click handler. Filling may also unlock the item, so the lock mark is set after that
 * check.
 */
#include "ui/levels/UIStageCard.hpp"

#include "data/CurrencyType.hpp"
#include "data/DataManager.hpp"
#include "data/ItemData.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

void UIStageCard::Awake() {
  if (!button) button = gameObject()->GetComponentInChildren<engine::ui::Button>();
  if (engine::ui::Button* b = button.get()) b->onClick.Bind([this] { OnClick(); }, this);
}

void UIStageCard::SetActive(bool active) { gameObject()->SetActive(active); }

void UIStageCard::Fill(ItemData& item, engine::Sprite* picture) {
  gameObject()->set_name(item.name);
  if (engine::ui::Image* image = thumbnail.get(); image && picture) image->set_sprite(picture);
  if (engine::ui::TextLabel* label = title.get()) label->set_text(item.name);
  const UserData* user = DataManager::UserData();
  // Strictly above the price: a price of 5 opens at level 6, not at 5. The flag is only raised
  // here, so an open item stays open.
  if (user && item.unlock == CurrencyType::Level && item.unlockPrice < user->levelData.level()) item.isUnlocked = true;
  if (engine::GameObject* notice = iconNotice.get()) notice->SetActive(item.count < 0);
  if (engine::GameObject* lock = iconLock.get()) lock->SetActive(!item.isUnlocked);
}

void UIStageCard::MarkSeen(ItemData& item) {
  if (item.count < 0) item.count = 0;
}
