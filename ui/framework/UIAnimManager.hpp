#pragma once
// The interface root's animator services: the root geometry from which the animators' off-screen
// positions are computed, the app-wide lists of screens and popups that have been shown, and a host
// for routines of components that deactivate themselves (the notice toast's count-down).
//
// The state is the runtime's: it outlives every manager and is kept when a newer manager replaces
// the current one (the older one's object is destroyed at the end of the frame). An animator leaves
// its list when it is destroyed, so a panel that dies with its scene never blocks a later show.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "ui/framework/UIAnimTypes.hpp"

class UIAnim;
namespace engine::ui {
class RectTransform;
}

class UIAnimManager : public engine::MonoBehaviour {
 public:
  static UIAnimManager* instance();
  static engine::Transform* RootTransform();
  // The root's rect; the ads facade parents its ad views to it.
  static engine::ui::RectTransform* RootRectTransform();
  static engine::Transform* SafeAreaTransform();
  // The coordinate on the other axis of every edge position.
  static engine::Vector2 startAnchoredPosition2D();
  // Every live animator of that navigation that has been shown, in the order of their first show.
  static std::vector<UIAnim*> ScreenList();
  static std::vector<UIAnim*> PopupList();

  // The anchored position at which the panel stands at `position`: just outside that edge of the root
  // for a panel anchored at the root's centre. (0, 0), with an error logged, without a panel or a root.
  static engine::Vector2 GetPosBy(engine::ui::RectTransform* rectTransform, MovePosition position);

  // Runs a routine on the manager's object, which stays active while panels come and go; nothing
  // without a manager.
  static engine::Coroutine StartStaticCoroutine(engine::Routine routine);
  static void StopStaticCoroutine(engine::Coroutine routine);

  // True when another member of the anim's list is IsShowing, so that its show would be refused; a
  // None anim is never blocked.
  static bool IsBlocked(const UIAnim& anim);

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class UIAnim;
  // Adds the anim to its navigation's list unless it is there already.
  static void Join(UIAnim& anim);
  static void Leave(const UIAnim& anim);
};
