/*
 * Answers the animators from per-runtime state: the interface root and the lists of shown screens
 * and popups. UIAnim asks IsBlocked before a show, calls Join once the show is accepted, takes its
 * off-screen positions from GetPosBy and calls Leave when it is destroyed. The refs held here read
 * as empty once their object is gone, so they are tested before use.
 */
#include "ui/framework/UIAnimManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/ui/RectTransform.hpp"
#include "ui/framework/UIAnim.hpp"

namespace {

struct Statics {
  engine::Ref<UIAnimManager> instance;
  engine::Ref<engine::Transform> rootTransform;
  engine::Ref<engine::ui::RectTransform> rootRectTransform;
  engine::Ref<engine::Transform> safeAreaTransform;
  std::vector<engine::Ref<UIAnim>> screenList;
  std::vector<engine::Ref<UIAnim>> popupList;
  engine::Vector2 startAnchoredPosition2D{0.0f, 0.0f};
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// Null stands for None: such an animator joins no list, so it neither blocks another nor is
// blocked.
std::vector<engine::Ref<UIAnim>>* ListOf(NavigationType navigation) {
  switch (navigation) {
    case NavigationType::Screen: return &statics().screenList;
    case NavigationType::Popup: return &statics().popupList;
    case NavigationType::None: break;
  }
  return nullptr;
}

std::vector<UIAnim*> Live(const std::vector<engine::Ref<UIAnim>>& list) {
  std::vector<UIAnim*> out;
  for (const auto& entry : list)
    if (UIAnim* anim = entry.get()) out.push_back(anim);
  return out;
}

// Takes the root from the current manager when it is unset or its object has been destroyed.
void RefreshRoot(Statics& s) {
  UIAnimManager* manager = s.instance.get();
  if (!manager) return;
  // Each ref is refilled on its own and only when empty, so a root that is still alive stays in
  // use after a newer manager has taken over.
  if (!s.rootTransform) s.rootTransform = manager->transform();
  if (!s.rootRectTransform) s.rootRectTransform = dynamic_cast<engine::ui::RectTransform*>(manager->transform());
}

engine::Vector2 PositionFailure(const engine::ui::RectTransform* panel, const std::string& failure) {
  const std::string name = panel ? panel->name() : "null";
  engine::Debug::LogError("[UIAnimaion] GetPosition: " + name + " " + failure + "\n  at UIAnimManager.GetPosBy");
  return {0.0f, 0.0f};
}

}  // namespace

UIAnimManager* UIAnimManager::instance() { return statics().instance.get(); }
engine::Transform* UIAnimManager::RootTransform() { return statics().rootTransform.get(); }
engine::ui::RectTransform* UIAnimManager::RootRectTransform() { return statics().rootRectTransform.get(); }
engine::Transform* UIAnimManager::SafeAreaTransform() { return statics().safeAreaTransform.get(); }
engine::Vector2 UIAnimManager::startAnchoredPosition2D() { return statics().startAnchoredPosition2D; }
std::vector<UIAnim*> UIAnimManager::ScreenList() { return Live(statics().screenList); }
std::vector<UIAnim*> UIAnimManager::PopupList() { return Live(statics().popupList); }

void UIAnimManager::Awake() {
  Statics& s = statics();
  if (UIAnimManager* older = s.instance.get(); older && older != this) engine::Destroy(older->gameObject());
  s.instance = this;
  // A replaced manager's object lives until the end of the frame, so its transforms are kept here;
  // GetPosBy refreshes again and takes the new root once those refs are empty.
  RefreshRoot(s);
  // The root's own transform is the first one on or below it, so the scene's "SafeArea" object is
  // only ever the fallback of a root without one.
  s.safeAreaTransform = transform();
  if (!s.safeAreaTransform)
    if (engine::GameObject* safeArea = engine::GameObject::Find("SafeArea")) s.safeAreaTransform = safeArea->transform();
}

void UIAnimManager::OnDestroy() {
  Statics& s = statics();
  // A replaced manager is destroyed after the newer one has registered, and must not clear that
  // one's entry.
  if (s.instance == this) s.instance.reset();
}

engine::Vector2 UIAnimManager::GetPosBy(engine::ui::RectTransform* rectTransform, MovePosition position) {
  Statics& s = statics();
  RefreshRoot(s);
  if (!rectTransform) return PositionFailure(rectTransform, "the panel has no rect transform");
  const engine::ui::RectTransform* root = s.rootRectTransform.get();
  // Answered before the root is required, so a missing root gives (0, 0) here without an error.
  if (position == MovePosition::ParentPosition) return root ? root->anchoredPosition() : engine::Vector2{0.0f, 0.0f};
  if (!root) return PositionFailure(rectTransform, "there is no interface root");

  const engine::Rect rootRect = root->rect();
  const engine::Rect panelRect = rectTransform->rect();
  const engine::Vector2 pivot = rectTransform->pivot();
  // Half the root plus the panel's extent from its left or lower side to its pivot. With a 1920 x
  // 1080 root and a 600 x 400 panel with a centred pivot, w = 960 + 300 = 1260 and h = 540 + 200 =
  // 740. At x = 1260 the panel spans 960 to 1560, so it just touches the right edge from outside;
  // at x = -1260 it does the same on the left.
  const float w = rootRect.width * 0.5f + panelRect.width * pivot.x;
  const float h = rootRect.height * 0.5f + panelRect.height * pivot.y;
  const engine::Vector2 start = s.startAnchoredPosition2D;
  switch (position) {
    case MovePosition::TopScreenEdge: return {start.x, h};
    case MovePosition::RightScreenEdge: return {w, start.y};
    case MovePosition::BottomScreenEdge: return {start.x, -h};
    case MovePosition::LeftScreenEdge: return {-w, start.y};
    // Returned above already; the case keeps the switch complete, and only a value outside the
    // enumeration gets to the warning.
    case MovePosition::ParentPosition: break;
  }
  engine::Debug::LogWarning(
      "[UIAnimaion] This should not happen! DoMoveIn in UIAnimator went to the default setting!");
  return {0.0f, 0.0f};
}

engine::Coroutine UIAnimManager::StartStaticCoroutine(engine::Routine routine) {
  UIAnimManager* manager = instance();
  return manager ? manager->StartCoroutine(std::move(routine)) : engine::Coroutine();
}

void UIAnimManager::StopStaticCoroutine(engine::Coroutine routine) {
  if (UIAnimManager* manager = instance()) manager->StopCoroutine(routine);
}

// Only IsShowing blocks. With the default 0.25 s animation, a second popup is refused while the
// first slides in and accepted once that one is IsShow, so popups can stack. The panel itself is
// left out of the test.
bool UIAnimManager::IsBlocked(const UIAnim& anim) {
  const std::vector<engine::Ref<UIAnim>>* list = ListOf(anim.navigation);
  if (!list) return false;
  return std::any_of(list->begin(), list->end(), [&anim](const engine::Ref<UIAnim>& entry) {
    const UIAnim* other = entry.get();
    return other && other != &anim && other->status() == UIAnimStatus::IsShowing;
  });
}

// Hiding does not remove an entry, so a panel shown again keeps its old place in the list.
void UIAnimManager::Join(UIAnim& anim) {
  std::vector<engine::Ref<UIAnim>>* list = ListOf(anim.navigation);
  if (list && std::find(list->begin(), list->end(), &anim) == list->end()) list->push_back(&anim);
}

// Searches both lists instead of the one for the current navigation, because that public field may
// have changed since Join. Entries that are already empty are swept out too.
void UIAnimManager::Leave(const UIAnim& anim) {
  for (auto* list : {&statics().screenList, &statics().popupList})
    std::erase_if(*list, [&anim](const engine::Ref<UIAnim>& entry) { return !entry || entry.get() == &anim; });
}
