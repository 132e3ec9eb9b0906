#pragma once
// The version label of the settings screen: it reads "VERSION <application version> [<bundle
// version>]" when it starts and after every load of the data hub, and every click on it is a tap of
// the developer mode's counter (DebugMode), logged as "VersionInfo <count> click". The label and the
// button are its own object's when not assigned.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"

class VersionInfo : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::TextBase> version;
  engine::Ref<engine::ui::Button> button;

  // Writes into the label; nothing without one.
  void set_text(const std::string& text);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnClick();
  void Refresh();
};
