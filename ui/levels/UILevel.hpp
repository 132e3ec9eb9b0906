#pragma once
// A level card of the older level picker: shows a level and makes it the current level when
// clicked. The card holds a level of the data hub's catalogue, which lives for the whole run.
#include "engine/core/Event.hpp"
#include "ui/levels/UIStageCard.hpp"

class StageLevel;

class UILevel : public UIStageCard {
 public:
  using QuorraEvent = engine::Event<UILevel*>;

  QuorraEvent OnSelected;  // raised with the card after a click

  StageLevel* data() const { return data_; }
  // Keeps a level that is not none.
  void InitData(StageLevel* level);
  void FillData(StageLevel* level);

 protected:
  void OnClick() override;

 private:
  StageLevel* data_ = nullptr;
};
