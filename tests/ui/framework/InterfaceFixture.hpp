#pragma once
// The app-wide interface as the first scene builds it (a 1080 x 1920 screen), its first frame run so
// every popup is hidden, and a recorder of what the popups report, in order.
#include <string>
#include <vector>

#include "content/interface/AppInterface.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/framework/UIAnim.hpp"

namespace tarmac::test {

class InterfaceTest : public EngineTest {
 public:
  InterfaceTest() {
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    AppInterface::Build();
    Step();
    log->Clear();  // the shop's funnel finds no analytics gateway here
  }

  static UIAnim* Anim(const std::string& path) {
    return engine::ui::UiDriver::Find(path)->GetComponent<UIAnim>();
  }
  // Plays a second of real time: every show and hide with the default times is over.
  void Settle() { Step(60); }
  // A callback that notes `what`.
  std::function<void()> Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }

  std::vector<std::string> events;
};

}  // namespace tarmac::test
