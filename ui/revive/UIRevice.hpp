#pragma once
// The game's revive popup: the base popup with a hard-currency revive button, kept hidden (no price
// is settled for it).
#include "engine/core/Ref.hpp"
#include "ui/revive/UIReviceBase.hpp"

class UIRevice : public UIReviceBase {
 public:
  engine::Ref<engine::ui::Button> buttonReiceByHardCurrency;

  void Start() override;

 protected:
  void InitData() override;
};
