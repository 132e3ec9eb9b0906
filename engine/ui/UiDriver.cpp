/*
 * Turns a widget name into simulated pointer events, or into an error that says why it cannot.
 * Each action first resolves the name with Find. Pressing actions then pass through WhyHidden and
 * WhyNotPressable, pick a free finger and send events to the EventSystem at a screen point;
 * reading stops after the visibility check. The driver keeps no state of its own: which fingers
 * are down, and on what, is asked of the EventSystem each time, so a Press is matched to its later
 * Release by the object that was hit.
 */
#include "engine/ui/UiDriver.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/core/Runtime.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TextBase.hpp"
#include "engine/ui/UiWorld.hpp"

namespace engine::ui {

namespace {
// Alpha at or below this counts as invisible, so a fade that stops just above zero is still
// treated as finished.
constexpr float kFadedOut = 0.001f;

// Empty parts are dropped: "/Canvas//Ok/" gives Canvas and Ok, while "" and "/" give nothing,
// which Find rejects.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > start) parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

// Walks the names from last to first while climbing the parents. For Canvas/Popup/Ok, the parts
// Popup and Ok match and leave `go` at Canvas; that is enough for a loose path, but a rooted one
// needs `go` to have run past the root to null.
bool MatchesTail(const GameObject* go, const std::vector<std::string>& parts, bool rooted) {
  for (size_t i = parts.size(); i-- > 0; go = go->parent())
    if (!go || go->name() != parts[i]) return false;
  return !rooted || go == nullptr;
}

std::string Point(Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
  return buf;
}

std::string Quoted(const GameObject* go) { return "'" + UiDriver::PathOf(go) + "'"; }

// A text on the object itself wins over one further down.
TextBase* LabelOf(GameObject* go) {
  if (auto* t = go->GetComponent<TextBase>()) return t;
  return go->GetComponentInChildren<TextBase>();
}

// Adds an object's own texts before those of its children, which keeps the draw order. An inactive
// object or a disabled canvas ends the whole branch, since nothing below it can show; the
// remaining reasons are checked for each text by WhyHidden.
void CollectLabels(GameObject* go, std::vector<UiDriver::Label>& out) {
  if (!go->activeInHierarchy()) return;
  for (const Canvas* c : go->GetComponents<Canvas>())
    if (!c->enabled()) return;
  for (TextBase* t : go->GetComponents<TextBase>())
    if (!t->text().empty() && t->VisibleAlpha() > kFadedOut && UiDriver::WhyHidden(go).empty())
      out.push_back({UiDriver::PathOf(go), t->text()});
  for (const auto& child : go->children()) CollectLabels(child.get(), out);
}
}  // namespace

GameObject* UiDriver::Find(const std::string& pathOrName) {
  const bool rooted = !pathOrName.empty() && pathOrName.front() == '/';
  const auto parts = Split(pathOrName);
  if (parts.empty()) throw UiDriverError("no widget path given");
  std::vector<GameObject*> found;
  // The visit goes on past the first match, because a second one must make the name ambiguous
  // rather than let the visiting order choose.
  Runtime::Current().VisitObjects(true, [&](GameObject* go) {
    if (MatchesTail(go, parts, rooted)) found.push_back(go);
    return true;
  });
  if (found.empty()) throw UiDriverError("no widget matches '" + pathOrName + "'");
  if (found.size() > 1) {
    std::string list;
    for (const GameObject* go : found) list += (list.empty() ? "" : ", ") + Quoted(go);
    throw UiDriverError("'" + pathOrName + "' is ambiguous: " + std::to_string(found.size()) + " widgets match (" + list + ")");
  }
  return found.front();
}

std::string UiDriver::PathOf(const GameObject* go) {
  std::string path;
  for (; go; go = go->parent()) path = go->name() + (path.empty() ? "" : "/" + path);
  return path;
}

// Takes the centre of the rect, not the transform's origin: a rect with xMin 0 and width 100 has
// its centre at local x 50. The resulting world x and y are used directly as screen pixels, which
// is why WhyHidden turns down world-space canvases. Without a RectTransform the plain position is
// used.
Vector2 UiDriver::ScreenCentre(const GameObject* widget) {
  const auto* rt = dynamic_cast<const RectTransform*>(widget->transform());
  if (!rt) return Vector2(widget->transform()->position());
  const Rect r = rt->rect();
  const Vector3 c = rt->TransformPoint({r.center().x, r.center().y, 0.0f});
  return {c.x, c.y};
}

// Returns the first reason that applies, worded to follow "it" in the error messages. The order
// matters: the geometry checks at the end need the RectTransform and the canvas that the earlier
// checks have established.
std::string UiDriver::WhyHidden(const GameObject* widget) {
  if (!widget->activeInHierarchy()) {
    const GameObject* off = widget;
    // Keeps overwriting `off` on the way up, so the topmost inactive object is named: with both
    // Canvas and Popup inactive, the message blames Canvas.
    for (const GameObject* go = widget; go; go = go->parent())
      if (!go->activeSelf()) off = go;
    return "is hidden: " + Quoted(off) + " is inactive";
  }
  const auto* rt = dynamic_cast<const RectTransform*>(widget->transform());
  if (!rt) return "is not a widget (it has no RectTransform)";
  for (const GameObject* go = widget; go; go = go->parent())
    for (const Canvas* c : go->GetComponents<Canvas>())
      if (!c->enabled()) return "is hidden: the canvas on " + Quoted(go) + " is disabled";
  Canvas* canvas = Canvas::Of(widget);
  if (!canvas) return "is not on a canvas";
  if (canvas->rootCanvas()->renderMode == RenderMode::WorldSpace) return "is on a world-space canvas";
  if (CanvasGroup::EffectiveAlpha(widget) <= kFadedOut) return "is hidden: faded out by a canvas group (alpha 0)";
  // Canvases are otherwise fitted at frame start, so without this the size and centre read below
  // could predate a change of the display size within the frame.
  UiWorld::Get().FitCanvases();
  const Rect r = rt->rect();
  if (r.width <= 0.0f || r.height <= 0.0f || rt->HasNoArea()) return "has no size";
  // Visibility is judged by the centre alone: a widget partly off screen passes while its centre
  // is inside. The edges count as inside, so on a screen 1920 wide a centre at x 1920 passes and
  // one at 1921 does not.
  const Vector2 centre = ScreenCentre(widget);
  const Vector2 screen = DisplaySize::Get();
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y)
    return "is off screen at " + Point(centre);
  if (const RectMask2D* mask = RectMask2D::ClipperAt(widget, centre))
    return "is hidden: outside the viewport mask of " + Quoted(mask->gameObject()) + " at " + Point(centre);
  return {};
}

std::string UiDriver::WhyNotPressable(GameObject* widget) {
  if (std::string hidden = WhyHidden(widget); !hidden.empty()) return hidden;
  // Only a Selectable on the widget itself is asked. Its own switches are tested before
  // IsInteractable(), so when that last test fails the cause can be put down to a canvas group. A
  // widget without a Selectable goes straight to the raycast.
  if (const Selectable* s = widget->GetComponent<Selectable>()) {
    if (!s->enabled()) return "is disabled: its " + std::string("control component is switched off");
    if (!s->interactable()) return "is disabled: not interactable";
    if (!s->IsInteractable()) return "is disabled: a canvas group above forbids interaction";
  }
  const Vector2 centre = ScreenCentre(widget);
  const RaycastResult top = EventSystem::current().Raycast(centre);
  const GameObject* hit = top.gameObject.get();
  if (!hit) return "takes no pointer hits at its centre " + Point(centre);
  // A hit on a descendant counts as a hit on the widget, because a button's label or icon often
  // lies on top at its centre.
  if (hit != widget && !hit->transform()->IsChildOf(widget->transform())) return "is covered by " + Quoted(hit) + " at " + Point(centre);
  return {};
}

bool UiDriver::IsVisible(const std::string& pathOrName) { return WhyHidden(Find(pathOrName)).empty(); }

GameObject* UiDriver::Pressable(const std::string& pathOrName) {
  GameObject* widget = Find(pathOrName);
  if (std::string why = WhyNotPressable(widget); !why.empty())
    throw UiDriverError("cannot press " + Quoted(widget) + ": it " + why);
  return widget;
}

// Only UiDriverError becomes an outcome; any other exception passes through to the caller.
UiDriver::Outcome UiDriver::TryClick(const std::string& pathOrName) {
  try {
    Click(pathOrName);
    return {true, {}};
  } catch (const UiDriverError& e) {
    return {false, e.what()};
  }
}

// Tries the ids from 1000 to 1009 in order, so with 1000 held the next press gets 1001.
int UiDriver::FreeFinger() {
  const EventSystem& events = EventSystem::current();
  for (int id = kPointerId; id < kPointerId + kFingers; ++id)
    if (!events.IsPointerDown(id)) return id;
  throw UiDriverError("cannot press: all " + std::to_string(kFingers) + " fingers are down");
}

// Goes by the object hit when the finger went down, not by where the finger is now, so a finger
// that has slid off the widget still belongs to it.
int UiDriver::FingerOn(const GameObject* widget) {
  const EventSystem& events = EventSystem::current();
  for (int id = kPointerId; id < kPointerId + kFingers; ++id) {
    const PointerEventData* d = events.Pointer(id);
    const GameObject* pressed = d ? d->pointerPressRaycast.gameObject.get() : nullptr;
    if (pressed && (pressed == widget || pressed->transform()->IsChildOf(widget->transform()))) return id;
  }
  return -1;
}

void UiDriver::Click(const std::string& pathOrName) {
  TapAt(ScreenCentre(Pressable(pathOrName)));
}

void UiDriver::Press(const std::string& pathOrName) {
  GameObject* widget = Pressable(pathOrName);
  if (FingerOn(widget) >= 0) throw UiDriverError("cannot press " + Quoted(widget) + ": a finger is already down on it");
  EventSystem::current().PointerDown(FreeFinger(), ScreenCentre(widget));
}

void UiDriver::Release(const std::string& pathOrName) {
  // Uses Find rather than Pressable, so a widget that became hidden, disabled or covered while
  // held can still be let go.
  GameObject* widget = Find(pathOrName);
  const int finger = FingerOn(widget);
  if (finger < 0) throw UiDriverError("cannot release " + Quoted(widget) + ": no finger is down on it");
  EventSystem& events = EventSystem::current();
  // FingerOn has just read this finger's pointer data, so the pointer is not null here.
  events.PointerUp(finger, events.Pointer(finger)->position);
}

void UiDriver::Release() {
  EventSystem& events = EventSystem::current();
  bool any = false;
  for (int id = kPointerId; id < kPointerId + kFingers; ++id)
    if (const PointerEventData* d = events.Pointer(id)) {
      events.PointerUp(id, d->position);
      any = true;
    }
  if (!any) throw UiDriverError("cannot release: no finger is down");
}

void UiDriver::Drag(const std::string& pathOrName, Vector2 deltaPixels, int steps) {
  // The start point is fixed before the press; the path does not bend if the widget moves along
  // with the finger.
  const Vector2 from = ScreenCentre(Pressable(pathOrName));
  EventSystem& events = EventSystem::current();
  const int finger = FreeFinger();
  events.PointerDown(finger, from);
  // Zero or negative steps become one, so there is at least one move and no division by zero.
  steps = std::max(steps, 1);
  // Each point is computed from the start, so rounding does not add up: 100 pixels in 5 steps
  // gives offsets 20, 40, 60, 80 and 100, the last equal to the release point.
  for (int i = 1; i <= steps; ++i) events.PointerMove(finger, from + deltaPixels * (static_cast<float>(i) / static_cast<float>(steps)));
  events.PointerUp(finger, from + deltaPixels);
}

void UiDriver::SlideTo(const std::string& pathOrName, float normalized) {
  GameObject* widget = Pressable(pathOrName);
  const auto* slider = widget->GetComponent<Slider>();
  const auto* rt = dynamic_cast<const RectTransform*>(widget->transform());
  if (!slider || !rt) throw UiDriverError("cannot slide " + Quoted(widget) + ": it is not a slider");
  float t = Mathf::Clamp01(normalized);
  const bool reversed = slider->direction == Slider::Direction::RightToLeft || slider->direction == Slider::Direction::TopToBottom;
  // Rect coordinates grow rightwards and upwards, so reversed directions are mirrored: 0.25 on a
  // RightToLeft slider becomes 0.75 of the way from the left edge.
  if (reversed) t = 1.0f - t;
  const Rect r = rt->rect();
  const bool horizontal = slider->direction == Slider::Direction::LeftToRight || slider->direction == Slider::Direction::RightToLeft;
  // With xMin -100, width 200 and t 0.75 the local x is 50; the other axis stays at the rect's
  // centre.
  const Vector2 local = horizontal ? Vector2(r.xMin() + t * r.width, r.center().y) : Vector2(r.center().x, r.yMin() + t * r.height);
  const Vector3 world = rt->TransformPoint({local.x, local.y, 0.0f});
  TapAt({world.x, world.y});
}

void UiDriver::TapAt(Vector2 screenPoint) {
  EventSystem& events = EventSystem::current();
  const int finger = FreeFinger();
  events.PointerDown(finger, screenPoint);
  events.PointerUp(finger, screenPoint);
}

void UiDriver::Type(const std::string& pathOrName, const std::string& text) {
  GameObject* widget = Pressable(pathOrName);
  auto* field = widget->GetComponent<InputField>();
  // Checked before the click, so a widget that is not an input field is refused without being
  // pressed.
  if (!field) throw UiDriverError("cannot type into " + Quoted(widget) + ": it is not an input field");
  Click(PathOf(widget));
  field->ActivateInputField();
  field->Type(text);
  field->DeactivateInputField();
}

std::string UiDriver::ReadText(const std::string& pathOrName) {
  GameObject* widget = Find(pathOrName);
  if (std::string why = WhyHidden(widget); !why.empty()) throw UiDriverError("cannot read " + Quoted(widget) + ": it " + why);
  // The field answers before any label is looked for, since a text below it need not be the
  // field's value.
  if (const auto* field = widget->GetComponent<InputField>()) return field->text();
  const TextBase* label = LabelOf(widget);
  if (!label) throw UiDriverError("cannot read " + Quoted(widget) + ": it shows no text");
  // WhyHidden judged the named widget, but the label may sit on a child with an alpha of its own.
  if (label->VisibleAlpha() <= kFadedOut) throw UiDriverError("cannot read " + Quoted(widget) + ": its text is invisible");
  return label->text();
}

// Starts from root canvases only; nested canvases are reached through the hierarchy, so their
// labels are not listed twice.
std::vector<UiDriver::Label> UiDriver::VisibleLabels() {
  std::vector<Label> out;
  for (Canvas* root : UiWorld::Get().ScreenCanvasesInDrawOrder()) CollectLabels(root->gameObject(), out);
  return out;
}

std::vector<std::string> UiDriver::VisibleTexts() {
  std::vector<std::string> out;
  for (auto& label : VisibleLabels()) out.push_back(std::move(label.text));
  return out;
}

}  // namespace engine::ui
