#pragma once
// An interface root of 1080 x 1920 with its UIAnimManager, panels with an animator made as content
// builders make them (settings written before the animator is created, first frame run), and a
// recorder of everything an animator reports, in order.
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"

namespace tarmac::test {

// Notes "disabled:<name>" when its object is deactivated.
class DisableProbe : public engine::MonoBehaviour {
 public:
  explicit DisableProbe(std::vector<std::string>* log) : log_(log) {}
  void OnDisable() override { log_->push_back("disabled:" + name()); }

 private:
  std::vector<std::string>* log_;
};

class UIAnimTest : public EngineTest {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  UIAnimTest() {
    root = engine::GameObject::CreateWith<engine::ui::RectTransform>("UIRoot");
    RectOf(root)->set_sizeDelta({1080.0f, 1920.0f});
    manager = root->AddComponent<UIAnimManager>();
  }
  // The panels report into `events` until their last deactivation.
  ~UIAnimTest() override { runtime.reset(); }

  static engine::ui::RectTransform* RectOf(engine::GameObject* go) {
    return static_cast<engine::ui::RectTransform*>(go->transform());
  }

  // A 400 x 300 panel; `fade` asks for a fade in and out. Its first frame has run, so it is hidden.
  UIAnim* MakePanel(const std::string& name, NavigationType navigation = NavigationType::None, bool fade = false,
                    engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, (parent ? parent : root)->transform());
    RectOf(go)->set_sizeDelta({400.0f, 300.0f});
    go->SetActive(false);
    auto* anim = go->AddComponent<UIAnim>();
    anim->navigation = navigation;
    if (fade) {
      anim->animationIn = AnimType::FadeIn;
      anim->animationOut = AnimType::FadeOut;
    }
    go->SetActive(true);
    Step();
    return anim;
  }

  // Writes every status event, designer event and deactivation of the panel into `events`.
  void Record(UIAnim* anim) {
    const std::string n = anim->name();
    anim->OnAnimStatusChanged.Add(anim, [this, n](UIAnimStatus s) { events.push_back(n + ":" + ToString(s)); }, anim);
    anim->onShowStart.Bind([this, n] { events.push_back(n + ":onShowStart"); });
    anim->onShowCompleted.Bind([this, n] { events.push_back(n + ":onShowCompleted"); });
    anim->onHideCompleted.Bind([this, n] { events.push_back(n + ":onHideCompleted"); });
    anim->gameObject()->AddComponent<DisableProbe>(&events);
  }
  // A callback that notes `what`.
  UIAnim::Action Note(std::string what) {
    return [this, what] { events.push_back(what); };
  }
  // Plays a second: every show and hide with the default times is over.
  void Settle() { Step(60, kFrame); }

  engine::GameObject* root = nullptr;
  UIAnimManager* manager = nullptr;
  std::vector<std::string> events;
};

}  // namespace tarmac::test
