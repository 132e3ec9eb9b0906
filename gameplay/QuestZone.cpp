/*
 * Ties a world zone to its stage and offers that stage's level to the player's car through the
 * dialog.
 */
#include "gameplay/QuestZone.hpp"

#include "cars/PlayerControllerBase.hpp"
#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/MissionOfferDialog.hpp"

void QuestZone::Init() {
  if (isInit) return;
  // Set before the lookup, so a zone whose stage was not found is not tried again by a later Init.
  isInit = true;
  if (VadiateData()) Load();
}

bool QuestZone::VadiateData() {
  stage_ = nullptr;
  if (::StageDatas* stages = DataManager::StageDatas(); stages && !stageID.empty()) {
    for (Stage& candidate : stages->list) {
      if (candidate.id == stageID) {
        stage_ = &candidate;
        break;
      }
    }
  }
  if (!stage_) {
    engine::Debug::LogWarning("QuestZone " + name() + ": no stage \"" + stageID + "\"; the zone is switched off");
    gameObject()->SetActive(false);
    return false;
  }
  // The stage points back at this zone, while the zone points into the catalogue's list without
  // owning the entry.
  stage_->questZone = this;
  return true;
}

void QuestZone::Load() { currentQuest_ = stage_ ? stage_->GetCurrentOrNextLevel() : nullptr; }

void QuestZone::OnEnter(PlayerControllerBase* driver) {
  // Only the car with statistics id 1, the player's, gets an offer.
  if (!driver || driver->isChased || driver->statistics.id != 1) return;
  if (MissionOfferDialog* dialog = Wiring<MissionOfferDialog>::Get())
    dialog->Request(*this, nullptr, nullptr, static_cast<int>(timeAccept));
}
