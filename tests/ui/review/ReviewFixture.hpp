#pragma once
// The rating prompt and the feedback form on a loaded data hub, with the notice toast, as the
// interface root would hold them, and a local form service. Buttons are pressed as a player would
// (Press: only active, interactable buttons answer).
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/data/HubFixture.hpp"
#include "tests/support/TestHttpServer.hpp"
#include "tests/ui/hud/NoticeToastFixture.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/framework/UIAnimManager.hpp"
#include "ui/review/PopupFeedback.hpp"
#include "ui/review/PopupReview.hpp"

namespace tarmac::test {

class ReviewTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
    engine::Transform* root = UIAnimManager::instance()->transform();
    review = Popup<PopupReview>("PopupReview", root);
    review->message = Child<engine::ui::Text>("Message", review);
    review->submitButton = Child<engine::ui::Button>("ButtonSubmit", review);
    review->closeButton = Child<engine::ui::Button>("ButtonClose", review);
    feedback = Popup<PopupFeedback>("PopupFeedback", root);
    feedback->message = Child<engine::ui::Text>("Message", feedback);
    feedback->contentFeedback = Child<engine::ui::InputField>("InputFeedback", feedback);
    feedback->submitFeedbackButton = Child<engine::ui::Button>("ButtonSubmit", feedback);
    feedback->urlGoogleForm = server.Url("/forms/d/e/{0}/formResponse");
    review->gameObject()->SetActive(true);
    feedback->gameObject()->SetActive(true);
    Step();  // the popups' first frame hides them
  }
  // The runtime ends first, closing its kept-alive connections, so the server stops at once.
  ~ReviewTest() override { runtime.reset(); }

  // Leaves a result, as the end screen does.
  void LeaveResult() {
    GameStateManager::Complete();
    GameStateManager::Main();
    Settle();
  }
  // A second of real time: every show and hide is over.
  void Settle() { Step(60); }

  static bool Up(const engine::MonoBehaviour* popup) {
    return popup->GetComponent<UIAnim>()->status() == UIAnimStatus::IsShow;
  }
  // The events named `name` the analytics service received.
  static std::vector<sdk::AnalyticsService::Event> Events(const std::string& name) {
    std::vector<sdk::AnalyticsService::Event> found;
    for (const auto& e : service().events())
      if (e.name == name) found.push_back(e);
    return found;
  }

  TestServer server;
  NoticeToastScene toast;
  PopupReview* review = nullptr;
  PopupFeedback* feedback = nullptr;

 private:
  template <class T>
  static T* Popup(const char* name, engine::Transform* root) {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, root);
    go->SetActive(false);
    go->AddComponent<UIAnim>()->navigation = NavigationType::Popup;
    return go->AddComponent<T>();
  }
  template <class T>
  static T* Child(const char* name, engine::Component* parent) {
    return engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent->transform())->AddComponent<T>();
  }
};

}  // namespace tarmac::test
