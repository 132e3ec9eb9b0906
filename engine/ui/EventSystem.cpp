/*
 * Turns touches, or direct pointer calls, into press, move, drag, click and hover events on
 * widgets. A frame-start system feeds the touches to PointerDown, PointerMove and PointerUp, which
 * raycast the canvases and keep one PointerEventData per pointer from press to release. Hover
 * changes go through ExitAndEnter and drags through Drag. Handlers run in the middle of these
 * steps and may destroy objects, so targets are kept in Ref handles and read again after calls.
 */
#include "engine/ui/EventSystem.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ExecuteEvents.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiWorld.hpp"

namespace engine::ui {

namespace {
// After the canvases fit the screen (order 0).
constexpr int kTouchOrder = 10;

bool HasDisabledCanvas(const GameObject* go) {
  for (const Canvas* c : go->GetComponents<Canvas>())
    if (!c->enabled()) return true;
  return false;
}

// Pre-order walk of one canvas subtree in draw order, collecting the graphics hit at `point`.
void CollectHits(GameObject* go, Vector2 point, int sortingOrder, int& depth, std::vector<RaycastResult>& hits) {
  // Returning here drops the children too, so an inactive, clipped or canvas-disabled object hides
  // its whole subtree from hits.
  if (!go->activeInHierarchy() || HasDisabledCanvas(go) || RectMask2D::ClipperOn(go, point)) return;
  // sortingOrder is passed by value, so a nested canvas's override reaches its own subtree but not
  // its siblings.
  for (Canvas* c : go->GetComponents<Canvas>())
    if (c->overrideSorting && !c->isRootCanvas()) sortingOrder = c->sortingOrder;
  for (Graphic* g : go->GetComponents<Graphic>()) {
    // Counted before the filters and shared by reference across canvases, so a graphic visited
    // later has the higher depth, whether or not earlier ones were hit.
    ++depth;
    if (!g->enabled() || !g->raycastTarget) continue;
    const RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(point) || !CanvasGroup::AllowRaycasts(go)) continue;
    RaycastResult r;
    r.gameObject = Ref<GameObject>(go);
    r.graphic = Ref<Graphic>(g);
    r.sortingOrder = sortingOrder;
    r.depth = depth;
    r.screenPosition = point;
    hits.push_back(r);
  }
  for (const auto& child : go->children()) CollectHits(child.get(), point, sortingOrder, depth, hits);
}

// Finds the nearest object that is in both parent chains, which may be `a` or `b` itself; null
// when the chains never meet or either is null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}
}  // namespace

EventSystem::EventSystem() {
  // The callback captures `this`, so the destructor has to remove the system.
  systemId_ = Runtime::Current().AddSystem(FramePhase::FrameStart, kTouchOrder, [this] { ProcessTouches(); });
}

EventSystem::~EventSystem() {
  if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(systemId_);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
  std::vector<RaycastResult> hits;
  int depth = 0;
  for (Canvas* root : UiWorld::Get().ScreenCanvasesInDrawOrder())
    CollectHits(root->gameObject(), screenPosition, root->sortingOrder, depth, hits);
  // Topmost first: the higher sorting order wins, then the greater depth. Depth runs on across
  // canvases, so a tie in order goes to the one drawn later.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder > b.sortingOrder : a.depth > b.depth;
  });
  return hits;
}

RaycastResult EventSystem::Raycast(Vector2 screenPosition) {
  auto hits = RaycastAll(screenPosition);
  return hits.empty() ? RaycastResult{} : hits.front();
}

// Null for a pointer that is not down; PointerUp erases the entry, so the result must not be kept
// past the release.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerDown(int pointerId) const { return pointers_.contains(pointerId); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* d = Pointer(pointerId);
  return d && d->pointerCurrentRaycast.isValid();
}

// Moves the hover from the old chain of objects to the new one. Ancestors shared by both get
// neither exit nor enter: going from one child of a panel to another leaves the panel hovered. A
// null newEnter exits everything in `hovered`.
void EventSystem::ExitAndEnter(PointerEventData& d, GameObject* newEnter) {
  if (!newEnter || !d.pointerEnter) {
    // Handlers receive `d` and could change its list, so the loop runs over a copy.
    auto hovered = d.hovered;
    for (auto& h : hovered)
      if (h) ExecuteEvents::Execute<PointerExitHandler>(h.get(), d, &PointerExitHandler::OnPointerExit);
    d.hovered.clear();
    if (!newEnter) {
      d.pointerEnter.reset();
      return;
    }
  }
  if (d.pointerEnter.get() == newEnter) return;
  Ref<GameObject> target(newEnter);
  GameObject* common = CommonRoot(d.pointerEnter.get(), newEnter);
  // A handler may destroy objects of the chain; each step holds the next link by handle.
  for (GameObject* t = d.pointerEnter.get(); t && t != common;) {
    Ref<GameObject> next(t->parent());
    ExecuteEvents::Execute<PointerExitHandler>(t, d, &PointerExitHandler::OnPointerExit);
    // Also drops entries whose object has been destroyed.
    std::erase_if(d.hovered, [t](const Ref<GameObject>& h) { return !h || h.get() == t; });
    t = next.get();
  }
  d.pointerEnter = target;
  for (GameObject* t = target.get(); t && t != common;) {
    Ref<GameObject> next(t->parent());
    d.hovered.emplace_back(t);
    ExecuteEvents::Execute<PointerEnterHandler>(t, d, &PointerEnterHandler::OnPointerEnter);
    t = next.get();
  }
}

void EventSystem::PointerDown(int pointerId, Vector2 screenPosition) {
  // A second down for a pointer already held counts as a move, which keeps its press and drag
  // state.
  if (pointers_.contains(pointerId)) {
    PointerMove(pointerId, screenPosition);
    return;
  }
  PointerEventData& d = pointers_[pointerId];
  d.pointerId = pointerId;
  d.position = screenPosition;
  d.pressPosition = screenPosition;
  d.eligibleForClick = true;
  d.useDragThreshold = true;
  const RaycastResult hit = Raycast(screenPosition);
  d.pointerCurrentRaycast = hit;
  d.pointerPressRaycast = hit;
  GameObject* over = hit.gameObject.get();
  ExitAndEnter(d, over);
  // Read again through the handle, since the enter and exit handlers may have destroyed the
  // object.
  over = hit.gameObject.get();
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(over, d, &PointerDownHandler::OnPointerDown);
  // When nothing took the down event, the object that would take the click counts as pressed, so
  // PointerUp can still match it.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit.gameObject.get());
  d.clickCount = 1;
  d.pointerPress = Ref<GameObject>(pressed);
  d.rawPointerPress = hit.gameObject;
  d.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<DragHandler>(hit.gameObject.get()));
  if (d.pointerDrag)
    ExecuteEvents::Execute<InitializePotentialDragHandler>(d.pointerDrag.get(), d,
                                                           &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

PointerEventData* EventSystem::MoveTo(int pointerId, Vector2 screenPosition) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return nullptr;
  PointerEventData& d = it->second;
  // The delta needs the old position, so it is taken before the position is overwritten.
  d.delta = screenPosition - d.position;
  d.position = screenPosition;
  d.pointerCurrentRaycast = Raycast(screenPosition);
  return &d;
}

void EventSystem::PointerMove(int pointerId, Vector2 screenPosition) {
  PointerEventData* d = MoveTo(pointerId, screenPosition);
  if (!d) return;
  ExitAndEnter(*d, d->pointerCurrentRaycast.gameObject.get());
  Drag(*d);
}

void EventSystem::Drag(PointerEventData& d) {
  if (!d.IsPointerMoving() || !d.pointerDrag) return;
  if (!d.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares, which needs no square root: with a threshold of 10, a move of (6, 8) gives
    // 100 >= 100 and starts the drag.
    if (!d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold) {
      ExecuteEvents::Execute<BeginDragHandler>(d.pointerDrag.get(), d, &BeginDragHandler::OnBeginDrag);
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // When a drag belongs to another object than the press, as with a button inside a dragged list,
  // the pressed object gets its up event now and the click is cancelled. When both are the same
  // object, a click can still follow on release.
  if (d.pointerPress != d.pointerDrag) {
    if (d.pointerPress) ExecuteEvents::Execute<PointerUpHandler>(d.pointerPress.get(), d, &PointerUpHandler::OnPointerUp);
    d.eligibleForClick = false;
    d.pointerPress.reset();
    d.rawPointerPress.reset();
  }
  // Checked again because the handlers above may have destroyed the drag target.
  if (d.pointerDrag) ExecuteEvents::Execute<DragHandler>(d.pointerDrag.get(), d, &DragHandler::OnDrag);
}

// Sends up, click, end of drag and hover exit, in that order. The entry is erased last because `d`
// refers into the map.
void EventSystem::PointerUp(int pointerId, Vector2 screenPosition) {
  PointerEventData* moved = MoveTo(pointerId, screenPosition);
  if (!moved) return;
  PointerEventData& d = *moved;
  if (d.pointerPress) ExecuteEvents::Execute<PointerUpHandler>(d.pointerPress.get(), d, &PointerUpHandler::OnPointerUp);
  // Looked up under the release point, so letting go over a different widget gives no click.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(d.pointerCurrentRaycast.gameObject.get());
  if (d.pointerPress && d.pointerPress.get() == clickHandler && d.eligibleForClick)
    ExecuteEvents::Execute<PointerClickHandler>(clickHandler, d, &PointerClickHandler::OnPointerClick);
  d.eligibleForClick = false;
  d.pointerPress.reset();
  d.rawPointerPress.reset();
  // Runs before `dragging` and `pointerDrag` are cleared, as both decide whether the drag has an
  // end to report.
  if (d.pointerDrag && d.dragging) ExecuteEvents::Execute<EndDragHandler>(d.pointerDrag.get(), d, &EndDragHandler::OnEndDrag);
  d.dragging = false;
  d.pointerDrag.reset();
  ExitAndEnter(d, nullptr);
  pointers_.erase(pointerId);
}

// touchDown_ records which fingers this method has pressed, so a finger first seen in a later
// phase still gets its down event.
void EventSystem::ProcessTouches() {
  if (!sendTouchEvents) return;
  const std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) {
    const bool down = touchDown_.contains(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began:
        PointerDown(t.fingerId, t.position);
        touchDown_[t.fingerId] = true;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // Covers a finger whose Began was not handled, for instance because sendTouchEvents was
        // off at the time; the press then starts at its current position.
        if (!down) {
          PointerDown(t.fingerId, t.position);
          touchDown_[t.fingerId] = true;
        } else if (t.phase == TouchPhase::Moved) {
          PointerMove(t.fingerId, t.position);
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // A finger first seen as it ends is pressed and released in the same pass, so the release
        // has an entry to work on.
        if (!down) PointerDown(t.fingerId, t.position);
        PointerUp(t.fingerId, t.position);
        touchDown_.erase(t.fingerId);
        break;
    }
  }
}

}  // namespace engine::ui
