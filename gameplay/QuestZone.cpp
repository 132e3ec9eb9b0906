#include "gameplay/QuestZone.hpp"

#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

void QuestZone::Init() {
  if (isInit) return;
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
  stage_->questZone = this;
  return true;
}

void QuestZone::Load() { currentQuest_ = stage_ ? stage_->GetCurrentOrNextLevel() : nullptr; }
