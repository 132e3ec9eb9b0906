/*
 * Adds a hard-currency button to the base revive popup; its click goes through the shared Revice,
 * but InitData hides it whenever a display is prepared.
 */
#include "ui/revive/UIRevice.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"

void UIRevice::Start() {
  UIReviceBase::Start();
  if (engine::ui::Button* hard = buttonReiceByHardCurrency.get())
    hard->onClick.Bind([this] { Revice(CurrencyType::Hard); }, this);
}

void UIRevice::InitData() {
  if (engine::ui::Button* hard = buttonReiceByHardCurrency.get()) hard->gameObject()->SetActive(false);
  UIReviceBase::InitData();
}
