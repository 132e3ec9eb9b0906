/*
 * Moves a panel through its statuses with one tween per show or hide, either a fade or a slide.
 * The tween's callbacks carry the status forward, run the caller's actions and bring the child
 * panels along. UIAnimManager decides whether a show may begin and supplies the off-screen
 * positions. Completing a running tween runs its end steps at once, so the order of the Complete
 * calls in Show and Hide matters.
 */
#include "ui/framework/UIAnim.hpp"

#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "ui/framework/UIAnimManager.hpp"

// Falls back to the object's own transform, so it also works before Awake has filled the ref; null
// on an object that is no widget.
engine::ui::RectTransform* UIAnim::rectTransform() const {
  if (engine::ui::RectTransform* rect = rectTransform_.get()) return rect;
  return dynamic_cast<engine::ui::RectTransform*>(transform());
}

void UIAnim::set_canvasGroup(engine::ui::CanvasGroup* group) { canvasGroup_ = group; }

// The field changes before the event, so a listener reading status() sees the new value. An equal
// status raises nothing: Awake's IsHide on a fresh animator is silent.
void UIAnim::set_status(UIAnimStatus status) {
  if (status == status_) return;
  status_ = status;
  OnAnimStatusChanged.Invoke(status);
}

void UIAnim::Awake() {
  rectTransform_ = dynamic_cast<engine::ui::RectTransform*>(transform());
  // One fading direction is enough to add the group, and Animate then fades both ways.
  if (animationIn == AnimType::FadeIn || animationOut == AnimType::FadeOut) {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    canvasGroup_ = group ? group : gameObject()->AddComponent<engine::ui::CanvasGroup>();
  }
  set_status(UIAnimStatus::IsHide);
}

void UIAnim::Start() {
  if (playAnimAtStart)
    Show();
  else
    gameObject()->SetActive(false);
}

void UIAnim::OnDestroy() { UIAnimManager::Leave(*this); }

void UIAnim::SetActive(bool active) { gameObject()->SetActive(active); }

bool UIAnim::Show(Action actionOnShowStart, Action actionOnShowCompleted, Action actionOnHideCompleted) {
  if (status_ != UIAnimStatus::IsHide || UIAnimManager::IsBlocked(*this)) {
    engine::Debug::LogWarning(name() + " Show " + ToString(status_));
    return false;
  }
  // A forced hide of a hiding panel leaves it IsHide with a second hide still running; that hide
  // ends here, before the show, or it would deactivate the panel the show has just put up.
  hideTween_.Complete();

  // Set before the tween exists, so the panel blocks the others in its list during timeDelayIn as
  // well.
  set_status(UIAnimStatus::IsShowing);
  UIAnimManager::Join(*this);
  engine::ui::CanvasGroup* group = canvasGroup();
  if (group) group->set_alpha(0.0f);
  gameObject()->SetActive(true);
  engine::ui::RectTransform* rect = rectTransform();
  if (rect) {
    // A position tween left running would pull the panel away from the start position set next.
    engine::Tweens::Complete(rect);
    // A fading panel stands at its start position too.
    rect->set_anchoredPosition(UIAnimManager::GetPosBy(rect, positionStart));
  }
  Animate(1.0f, {0.0f, 0.0f}, timeAnimationIn, timeDelayIn, easeIn)
      .OnStart([this, started = std::move(actionOnShowStart)] {
        if (started) started();
        onShowStart.Invoke();
      })
      .OnComplete([this, completed = std::move(actionOnShowCompleted)] {
        ShowChilds();
        set_status(UIAnimStatus::IsShow);
        if (completed) completed();
        onShowCompleted.Invoke();
      });
  // Stored only after the earlier tweens were completed above: a hide ended by those calls takes
  // the previous show's action, not this one.
  actionOnHideCompleted_ = std::move(actionOnHideCompleted);
  return true;
}

void UIAnim::Hide(Action onCompleted, bool force) {
  if (status_ != UIAnimStatus::IsShowing && status_ != UIAnimStatus::IsShow && !force) return;
  if (status_ != UIAnimStatus::IsHiding) set_status(UIAnimStatus::IsHiding);

  engine::Vector2 end{0.0f, 0.0f};
  engine::ui::RectTransform* rect = rectTransform();
  // Only a sliding panel needs an end position and has its running tween completed here; for a
  // fading one Animate completes the group's tweens.
  if (rect && !canvasGroup()) {
    end = UIAnimManager::GetPosBy(rect, positionOut);
    engine::Tweens::Complete(rect);
  }
  engine::Tweener& tween = Animate(0.0f, end, timeAnimationOut, timeDelayOut, easeOut);
  // The children start to leave when this animation starts, after timeDelayOut, since the end of
  // the hide deactivates the object.
  tween.OnStart([this] { HideChilds(); })
      .OnComplete([this, completed = std::move(onCompleted)] {
        set_status(UIAnimStatus::IsHide);
        // Taken out of the field before the call, so a later hide cannot run it again.
        if (Action stored = std::exchange(actionOnHideCompleted_, {})) stored();
        onHideCompleted.Invoke();
        if (completed) completed();
        gameObject()->SetActive(false);
      });
  hideTween_ = tween;
}

// Chooses by what the panel has, not by animationIn or animationOut, so a group given through
// set_canvasGroup turns the next show or hide into a fade.
engine::Tweener& UIAnim::Animate(float alpha, engine::Vector2 position, float duration, float delay, engine::Ease ease) {
  engine::Tweener* tween = nullptr;
  if (engine::ui::CanvasGroup* group = canvasGroup()) {
    engine::Tweens::Complete(group);
    tween = &engine::ui::DOFade(group, alpha, duration);
  } else if (engine::ui::RectTransform* rect = rectTransform()) {
    tween = &engine::ui::DOAnchorPos(rect, position, duration);
  } else {
    tween = &engine::Tweens::Float(0.0f, 1.0f, duration, [](float) {});
  }
  // Tied to this animator, so its callbacks never outlive it.
  return tween->SetId(this).SetDelay(delay).SetEase(ease).SetUpdate(true);
}

// A non-empty result is kept, so children added later are not picked up; an empty one is searched
// for again at the next call.
const std::vector<engine::Ref<UIAnim>>& UIAnim::Children() {
  if (listAnimation_.empty())
    for (const auto& child : gameObject()->children())
      if (auto* anim = child->GetComponent<UIAnim>(); anim && anim->playWithParent) listAnimation_.push_back(anim);
  return listAnimation_;
}

void UIAnim::ShowChilds() {
  // Walks a local copy, so nothing that a child's show sets off can invalidate the loop; a child
  // destroyed since it was collected is skipped.
  const std::vector<engine::Ref<UIAnim>> children = Children();
  for (const auto& child : children)
    if (UIAnim* anim = child.get()) anim->Show();
}

void UIAnim::HideChilds() {
  const std::vector<engine::Ref<UIAnim>> children = Children();
  for (const auto& child : children)
    if (UIAnim* anim = child.get()) anim->Hide();
}
