#pragma once
// The in-play floating toasts: value toasts (a label, a number with its unit, optional icons) and
// jump toasts (one message), queued so that one is on screen at a time. Items come from the object
// pool and go back to it after every hide, so frequent toasts create nothing once the pool is warm.
//
// A toast stays on screen for its `lifeTime` counted on game time from the end of its show animation
// (0.15 s in, 0.3 s out). Toasts can be kept under a string id in a table of the runtime, so that a
// caller updating a number every frame refreshes the same toast and extends its life; once the life
// runs out, or BreakToastUpdate ends it, the id is forgotten and the next update opens a new toast.
// The table never holds a toast that has gone back to the pool or been destroyed.
//
// Every static operation does nothing and returns none without the layer, or without a template
// for the toast asked for.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "ui/hud/UIToastItem.hpp"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

class UIFloatToast : public engine::MonoBehaviour {
 public:
  static constexpr float kShowSeconds = 0.15f;
  static constexpr float kHideSeconds = 0.3f;
  static constexpr float kBreakSeconds = 0.1f;  // the life left to a toast that BreakToastUpdate ends

  static UIFloatToast* instance();

  // Designer settings, read when the layer wakes (the pools) or at each toast.
  const engine::Prefab* toastItemPrefab = nullptr;  // value toasts
  int valueToastPoolCount = 2;                      // value toasts made up front
  const engine::Prefab* jumpToastPrefab = nullptr;  // jump toasts, made on demand
  engine::Ref<engine::Transform> parent;            // the toast area, hidden during a speed capture
  engine::Ref<engine::Transform> valueToastParent;  // where toasts stand while in use
  float toastLifeTime = 2.0f;                       // seconds

  // The toast kept under `id`, opened (ShowToast) and kept when there is none; its life starts
  // again and it shows `value`.
  static UIToastItem* UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix,
                                       float value, const std::string& valueSubfix, bool showSubIcon,
                                       const std::string& numberFormat);
  // The same with a second value ("<value><subfix>  +<value2>"); the life starts again from
  // `lifeTime` when above 0, else from the layer's toast life.
  static UIToastItem* UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix,
                                       float value, const std::string& valueSubfix, const std::string& valueFormat,
                                       float value2, const std::string& value2Format, bool showSubIcon,
                                       float lifeTime);
  // The jump toast kept under `id`, opened and kept when there is none; its life starts again from
  // the layer's toast life and it shows `message`.
  static UIToastItem* UpdateJumpToastValue(const std::string& id, engine::Sprite* icon, const std::string& message,
                                           float duration);

  // New queued toasts, not kept. A jump toast shows its message with the icon it last had (`icon`
  // is not used) for `duration`; value toasts live the layer's toast life.
  static UIToastItem* ShowJumpToast(const std::string& id, engine::Sprite* icon, const std::string& message,
                                    float duration);
  static UIToastItem* ShowToast(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                                const std::string& valueSubfix, bool showSubIcon, const std::string& numberFormat);
  static UIToastItem* ShowToast(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                                const std::string& valueSubfix, const std::string& valueFormat, float value2,
                                const std::string& value2Format);
  // A label and a value text as given.
  static UIToastItem* ShowToast(const std::string& id, engine::Sprite* icon, const std::string& message,
                                const std::string& value, bool showSubIcon);
  // A bare number with the subfix icon.
  static UIToastItem* ShowToast(const std::string& id, engine::Sprite* icon, float value,
                                const std::string& valueFormat);

  // The toast kept under `id` gets 0.1 s of life left and the id is forgotten; nothing without one.
  static void BreakToastUpdate(const std::string& id);
  // The toast kept under `id`, or none.
  static UIToastItem* ActiveValueToast(const std::string& id);

  bool existToastOnScreen() const { return existToastOnScreen_; }
  UIToastItem* currentItem() const { return currentItem_.get(); }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // The reaction to the gameplay controller's state: the toast area is hidden while the state is
  // CaptureSpeed and shown for every other state; the layer follows it while it exists.
  void OnGameplayStateChanged(bool captureSpeed);
  // An idle toast of the template from the pool (a new one when none waits), inactive, handed back
  // to the pool when it has hidden.
  UIToastItem* Take(const engine::Prefab* prefab);
  // A value toast under `id`, filled, living the layer's toast life, queued.
  static UIToastItem* QueueValueToast(const std::string& id, const std::function<void(UIToastItem&)>& fill);
  static UIToastItem* Keep(const std::string& id, UIToastItem* item);
  // Appends the toast unless it is waiting already.
  void EnqueueToast(UIToastItem* item);
  void ToastHidden(UIToastItem* item);

  std::deque<engine::Ref<UIToastItem>> toastQueue_;
  bool existToastOnScreen_ = false;  // a toast is shown or hiding
  engine::Ref<UIToastItem> currentItem_;
};
