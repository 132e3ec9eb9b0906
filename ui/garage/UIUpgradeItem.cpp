/*
 * Draws an upgrade row and carries out its purchase. FillData stores the track's id and the
 * vehicle, and data() looks the track up again for each use. A click goes to UpgradeClick, which
 * lets Pay check and take the price, then raises the level, announces the change and saves, in
 * that order. It ends with a redraw whether or not a level was bought.
 */
#include "ui/garage/UIUpgradeItem.hpp"

#include <string>

#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/UpgradeItem.hpp"
#include "data/UserData.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "services/FirebaseManager.hpp"
#include "services/SoundManager.hpp"
#include "services/VibrationManager.hpp"
#include "ui/garage/NotEnoughCurrency.hpp"
#include "ui/garage/UpgradeStep.hpp"

namespace {

void SetLabel(const engine::Ref<engine::ui::TextLabel>& label, const std::string& text) {
  if (engine::ui::TextLabel* l = label.get()) l->set_text(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Asks the catalogue for its current vehicle, which need not be the one this row shows; the id is
// empty when there is none.
std::string CurrentVehicleId() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  VehicleBase* current = vehicles ? vehicles->current() : nullptr;
  return current ? current->id : std::string();
}

// Once the current vehicle is fully upgraded, the new-vehicle offer gets its two suggestions.
void StoreSuggestionsWhenMaxed() {
  ::VehicleDatas* vehicles = DataManager::VehicleDatas();
  VehicleBase* current = vehicles ? vehicles->current() : nullptr;
  if (current && current->totalUpgradeLevel() >= current->totalMaxUpgradeLevel()) vehicles->SetSuggestionUnlock();
}

}  // namespace

void UIUpgradeItem::Awake() {
  if (engine::ui::Button* button = upgradeButton.get())
    button->onClick.Bind([this] { UpgradeClick(CurrencyType::Soft); }, this);
}

// Null until both a vehicle and a track id are held; Refresh and UpgradeClick do nothing in that
// case.
UpgradeItem* UIUpgradeItem::data() const {
  return current_ && !trackId_.empty() ? current_->GetUpgrade(trackId_) : nullptr;
}

// A null track keeps the id already held, so a new vehicle alone shows the same track on that
// vehicle. With a null vehicle Refresh returns early and the old visuals stay.
void UIUpgradeItem::FillData(UpgradeItem* track, VehicleBase* vehicle) {
  if (track) trackId_ = track->id;
  current_ = vehicle;
  Refresh();
}

void UIUpgradeItem::Refresh() {
  UpgradeItem* track = data();
  if (!track) return;
  SetLabel(nameLabel, engine::text::ToUpperInvariant(track->name));
  SetLabel(changeLabel, "+" + engine::text::ToString(track->changedValue(), "#0.0"));
  SetLabel(currentLabel, engine::text::ToString(track->currentValue(), currentFormat));
  SetLabel(maxLabel, engine::text::ToString(track->maxValue(), currentFormat));
  for (std::size_t i = 0; i < upgradeSteps.size(); ++i) {
    UpgradeStep* pip = upgradeSteps[i].get();
    if (!pip) continue;
    const auto level = static_cast<std::int32_t>(i);
    // Pip i stands for level i + 1: with maxLevel 5 and _currentLevel 2, pips 0 to 4 are visible
    // and pips 0 and 1 are on. A pip past the maximum is hidden and its mark left alone.
    pip->gameObject()->SetActive(level < track->maxLevel);
    if (level < track->maxLevel) pip->set_isOn(level < track->_currentLevel);
  }
  SetLabel(updatePrice, std::to_string(track->price()));

  engine::ui::Button* button = upgradeButton.get();
  const bool owned = current_ && current_->isOwner;
  // Exactly one state holds: owned at the maximum shows the max object, owned below it the button,
  // and not owned the lock.
  const bool atMax = owned && track->isMax();
  // Overwrites the gain written above, so it has to come after it.
  if (atMax) SetLabel(changeLabel, "MAX");
  SetActive(maxObject, atMax);
  if (button) button->gameObject()->SetActive(owned && !atMax);
  SetActive(lockObject, !owned);
}

// Returns true once the price has been charged. On a shortfall it tells the player, charges
// nothing and returns false, so the caller may raise the level only on true.
bool UIUpgradeItem::Pay(UpgradeItem& track, CurrencyType currency) {
  // Read once, so that the check and the charge use the same amount. A balance equal to the price
  // is enough: 500 pays for 500, 499 does not.
  const std::int32_t price = track.price();
  const std::string reason = "upgrade_" + track.id;
  if (currency == CurrencyType::Hard) {
    if (CurrencyManager::TotalHard() < price) {
      not_enough_currency::Tell(CurrencyType::Hard);
      return false;
    }
    VibrationManager::Vibrate(1);
    SoundManager::Play(soundFxOnUpgrade);
    CurrencyManager::AddHard(-price, reason, nullptr, nullptr, true);
    return true;
  }
  // Built before the balance check because both outcomes of a soft purchase log it; the hard
  // branch has already returned.
  const AnalyticsParameters parameters{{std::string(AnalyticsEvents::UPGRADE_PARAMETERS[0].key), track.id},
                                       {std::string(AnalyticsEvents::UPGRADE_PARAMETERS[1].key), CurrentVehicleId()}};
  if (CurrencyManager::TotalSoft() < price) {
    FirebaseManager::LogEvent(AnalyticsEvents::UPGRADE_CLICK_NOT_ENOUGH, parameters);
    not_enough_currency::Tell(CurrencyType::Soft);
    return false;
  }
  FirebaseManager::LogEvent(AnalyticsEvents::UPGRADE_CLICK, parameters);
  VibrationManager::Vibrate(1);
  SoundManager::Play(soundFxOnUpgrade);
  CurrencyManager::AddSoft(-price, reason, nullptr, nullptr, true);
  return true;
}

void UIUpgradeItem::UpgradeClick(CurrencyType currency) {
  UpgradeItem* track = data();
  if (!track) return;
  // Any value but Hard counts as soft, which leaves Pay and the stored currency type with two
  // cases.
  if (currency != CurrencyType::Hard) currency = CurrencyType::Soft;
  // The button hides at the maximum; a control bound elsewhere never buys past it either.
  if (!track->isMax() && Pay(*track, currency)) {
    // Follows Pay, which has to read the price while the track is still at its old level.
    track->LevelUp();
    track->currencyType = currency;
    if (::UserData* user = DataManager::UserData()) user->set_levelPoint(user->levelPoint() - kLevelPointPerUpgrade);
    // Not null here: data() found a track, and it does so only with a vehicle held.
    VehicleBase* vehicle = current_;
    // Announced after the level and the level point have changed, so a listener that redraws reads
    // the new values.
    vehicle->SetUpgradeChanged(track);
    if (::VehicleDatas* vehicles = DataManager::VehicleDatas()) vehicles->SetChanged(vehicle);
    DataManager::Save();
  }
  StoreSuggestionsWhenMaxed();
  Refresh();
}
