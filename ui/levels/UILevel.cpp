/*
 * Keeps one level in a card; a click clears its notice, stores it as the current level and only
 * then raises the event.
 */
#include "ui/levels/UILevel.hpp"

#include "data/DataManager.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"

void UILevel::InitData(StageLevel* level) {
  if (level) data_ = level;
}

void UILevel::FillData(StageLevel* level) {
  InitData(level);
  if (data_) Fill(*data_, data_->thumbnail.get());
}

void UILevel::OnClick() {
  if (!data_) return;
  MarkSeen(*data_);
  if (StageDatas* stages = DataManager::StageDatas()) stages->set_currentLevel(data_);
  OnSelected.Invoke(this);
}
