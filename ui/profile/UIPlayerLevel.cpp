/*
 * Connects the experience bar to the profile and drives the level-up loop. Loading the data or
 * setting new progress leads to OnPlayerDataChanged, which starts a fill; the end of that fill may
 * level the player up and start the next one.
 */
#include "ui/profile/UIPlayerLevel.hpp"

#include "data/DataManager.hpp"
#include "data/LevelData.hpp"
#include "data/UserData.hpp"
#include "engine/core/PerRuntime.hpp"

namespace {

struct Statics {
  engine::Ref<UIPlayerLevel> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

LevelData* ProfileLevel() {
  UserData* user = DataManager::UserData();
  return user ? &user->levelData : nullptr;
}

}  // namespace

UIPlayerLevel* UIPlayerLevel::instance() { return statics().instance.get(); }

float UIPlayerLevel::Process() {
  const LevelData* level = ProfileLevel();
  return level ? level->process() : 0.0f;
}

void UIPlayerLevel::set_Process(float value) {
  LevelData* level = ProfileLevel();
  // An unchanged value returns early, so the fill is not replayed.
  if (!level || level->process() == value) return;
  level->set_process(value);
  // The profile is already updated here, so progress is kept even when no bar exists.
  if (UIPlayerLevel* bar = instance()) bar->OnPlayerDataChanged(level);
}

void UIPlayerLevel::Awake() {
  UIProcess::Awake();
  statics().instance = this;
  DataManager::OnLoaded().Add(this, &UIPlayerLevel::OnLoaded);
}

void UIPlayerLevel::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

void UIPlayerLevel::OnLoaded() { OnPlayerDataChanged(ProfileLevel()); }

void UIPlayerLevel::OnPlayerDataChanged(LevelData* data) {
  if (!data) return;
  // The fill ends a frame or more later; by then the bar reads the profile afresh.
  const engine::Ref<UIPlayerLevel> self(this);
  FillData(data->process(), static_cast<float>(data->processComplete()), data->level(), [self] {
    LevelData* level = ProfileLevel();
    // Ends the loop: the next fill starts only while the profile still reports a level-up due.
    if (!self || !level || !level->isLevelUp()) return;
    level->LevelUp();
    self->OnPlayerDataChanged(level);
  });
}
