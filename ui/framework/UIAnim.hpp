#pragma once
// Shows and hides one screen or popup: placed on the panel's own object, it slides the panel in from
// a screen edge (or fades it in, when the panel has a canvas group) and out again, on real time so
// that it plays while the game is slowed or paused.
//
// Status: IsHide -> Show -> IsShowing -> IsShow -> Hide -> IsHiding -> IsHide; every change raises
// OnAnimStatusChanged. A show is accepted only from IsHide, and refused while another member of the
// panel's list (NavigationType) is IsShowing; a refused show logs "<name> Show <status>", changes
// nothing and returns false. A hide acts only on a panel that is showing or shown, unless forced; a
// hide during the show ends the show first (its end steps run), so the events read IsHiding, IsShow,
// IsHide.
//
// Callbacks: a show runs actionOnShowStart then onShowStart when its animation starts (after the
// delay), and at its end shows the child panels, sets IsShow, then runs actionOnShowCompleted and
// onShowCompleted. The show's actionOnHideCompleted is kept for the next hide that completes; at the
// end of a hide: IsHide, that kept action (once), onHideCompleted, the hide's own onCompleted, then the
// object is deactivated. A dialog's answer therefore reaches its caller only after the hide.
//
// Child panels with playWithParent are collected from the direct children once and shown and hidden
// with this one, each by its own rules.
#include <functional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenRef.hpp"
#include "ui/framework/UIAnimTypes.hpp"

namespace engine {
class Tweener;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

class UIAnim : public engine::MonoBehaviour {
 public:
  using Action = std::function<void()>;
  using OnStatusChangedDelegate = engine::Event<UIAnimStatus>;

  // Designer settings; read when the animator is created (the fade types) or at each show and hide.
  NavigationType navigation = NavigationType::None;
  bool playWithParent = true;
  bool playAnimAtStart = false;  // show on the first frame instead of deactivating
  OnStatusChangedDelegate OnAnimStatusChanged;
  AnimType animationIn = AnimType::SlideIn;
  engine::Ease easeIn = engine::Ease::OutCubic;
  MovePosition positionStart = MovePosition::BottomScreenEdge;
  float timeAnimationIn = 0.25f;  // seconds
  float timeDelayIn = 0.0f;       // seconds
  engine::EventSlot<> onShowStart;
  engine::EventSlot<> onShowCompleted;
  AnimType animationOut = AnimType::SlideOut;
  engine::Ease easeOut = engine::Ease::InCubic;
  MovePosition positionOut = MovePosition::BottomScreenEdge;
  float timeAnimationOut = 0.175f;  // seconds
  float timeDelayOut = 0.0f;        // seconds
  engine::EventSlot<> onHideCompleted;

  UIAnimStatus status() const { return status_; }
  bool isAnimation() const { return status_ == UIAnimStatus::IsShowing || status_ == UIAnimStatus::IsHiding; }

  // True when the show was accepted; a refused show runs none of the callbacks.
  bool Show(Action actionOnShowStart = {}, Action actionOnShowCompleted = {}, Action actionOnHideCompleted = {});
  void SetShow() { Show(); }
  void Hide(Action onCompleted = {}, bool force = false);
  void SetHide(bool force) { Hide({}, force); }
  void ShowChilds();
  void HideChilds();
  void SetActive(bool active);

  engine::ui::RectTransform* rectTransform() const;
  // Its presence alone selects fading; a designer may set one on a sliding panel too.
  engine::ui::CanvasGroup* canvasGroup() const { return canvasGroup_.get(); }
  void set_canvasGroup(engine::ui::CanvasGroup* group);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void set_status(UIAnimStatus status);
  // The show or hide tween: the canvas group's alpha (its running tweens completed first), else the
  // anchored position, else a bare timer on an object that is no widget, so the status still moves on.
  engine::Tweener& Animate(float alpha, engine::Vector2 position, float duration, float delay, engine::Ease ease);
  const std::vector<engine::Ref<UIAnim>>& Children();

  UIAnimStatus status_ = UIAnimStatus::IsHide;
  engine::Ref<engine::ui::RectTransform> rectTransform_;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup_;
  Action actionOnHideCompleted_;
  std::vector<engine::Ref<UIAnim>> listAnimation_;
  engine::TweenRef hideTween_;
};
