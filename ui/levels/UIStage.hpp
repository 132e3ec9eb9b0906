#pragma once
// A stage card of the older stage picker: shows a stage and makes it the current stage when
// clicked. The card holds a stage of the data hub's catalogue, which lives for the whole run.
#include "engine/core/Event.hpp"
#include "ui/levels/UIStageCard.hpp"

class Stage;

class UIStage : public UIStageCard {
 public:
  using QuorraEvent = engine::Event<UIStage*>;

  QuorraEvent OnSelected;  // raised with the card after a click

  Stage* data() const { return data_; }
  // Keeps a stage that is not none.
  void InitData(Stage* stage);
  void FillData(Stage* stage);

 protected:
  void OnClick() override;

 private:
  Stage* data_ = nullptr;
};
