/*
 * Keeps one stage in a card; a click clears its notice, makes it the current stage and only then
 * tells the listeners.
 */
#include "ui/levels/UIStage.hpp"

#include "data/DataManager.hpp"
#include "data/Stage.hpp"
#include "data/StageDatas.hpp"

void UIStage::InitData(Stage* stage) {
  if (stage) data_ = stage;
}

void UIStage::FillData(Stage* stage) {
  InitData(stage);
  if (data_) Fill(*data_, data_->thumbnail.get());
}

void UIStage::OnClick() {
  if (!data_) return;
  MarkSeen(*data_);
  if (StageDatas* stages = DataManager::StageDatas()) stages->set_current(data_);
  OnSelected.Invoke(this);
}
