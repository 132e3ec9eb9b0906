/*
 * Shows toasts one at a time from pooled items. A Show call takes an inactive item, fills it and
 * queues it. LateUpdate shows the next one when the screen is free, runs down its life and hides
 * it; the hide event then frees the screen and recycles the item. The Update calls keep their
 * toast in a table by id, so a repeated id refreshes that item instead of queuing another.
 */
#include "ui/hud/UIFloatToast.hpp"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/ui/Image.hpp"
#include "framework/ObjectPool.hpp"
#include "gameplay/GameplayController.hpp"

namespace {

// Both members hold references rather than raw pointers, so that a destroyed layer or toast can be
// noticed as null by the lookups below.
struct Statics {
  engine::Ref<UIFloatToast> instance;
  // activeValueToast: the kept toasts by id, for the whole run.
  std::unordered_map<std::string, engine::Ref<UIToastItem>> activeValueToast;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

}  // namespace

UIFloatToast* UIFloatToast::instance() { return statics().instance.get(); }

void UIFloatToast::Awake() {
  // The layer that woke last serves the calls that go through instance().
  statics().instance = this;
  ObjectPool::CreatePool(toastItemPrefab, valueToastPoolCount);
  // Registered empty, so that jump toasts go back to the pool after their hide instead of dying.
  ObjectPool::CreatePool(jumpToastPrefab, 0);
  // The trailing `this` is the key by which OnDestroy removes the handler.
  GameplayController::OnStateChanged().Add(this, [this](GameplayController::State current, GameplayController::State) {
    OnGameplayStateChanged(current == GameplayController::State::CaptureSpeed);
  }, this);
}

void UIFloatToast::OnDestroy() {
  GameplayController::OnStateChanged().Remove(this);
  Statics& s = statics();
  // Another layer may have taken over since; its pointer and its kept toasts must then survive the
  // end of this one.
  if (s.instance != this) return;
  s.instance.reset();
  // The kept toasts die with this layer.
  s.activeValueToast.clear();
}

// An entry whose toast has been destroyed is dropped on the way, so the caller gets null and
// creates a new toast.
UIToastItem* UIFloatToast::ActiveValueToast(const std::string& id) {
  auto& table = statics().activeValueToast;
  const auto found = table.find(id);
  if (found == table.end()) return nullptr;
  if (UIToastItem* item = found->second.get()) return item;
  table.erase(found);
  return nullptr;
}

// Null passes straight through, so a toast that could not be created leaves no entry. An entry
// already under the id is replaced.
UIToastItem* UIFloatToast::Keep(const std::string& id, UIToastItem* item) {
  if (!item) return nullptr;
  item->data.isUpdate = true;
  statics().activeValueToast[id] = item;
  return item;
}

// Sets the remaining life to kBreakSeconds and forgets the id, so the next update under it makes a
// new toast instead of reviving the one that is leaving. An id that is not kept has no effect.
void UIFloatToast::BreakToastUpdate(const std::string& id) {
  if (UIToastItem* item = ActiveValueToast(id)) {
    item->lifeTime = kBreakSeconds;
    statics().activeValueToast.erase(id);
  }
}

// The icon, texts and format matter only when the toast is created; a kept toast takes just the
// new value. Each call refills its life, so the toast stays while updates keep coming.
UIToastItem* UIFloatToast::UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix,
                                            float value, const std::string& valueSubfix, bool showSubIcon,
                                            const std::string& numberFormat) {
  UIFloatToast* layer = instance();
  if (!layer) return nullptr;
  UIToastItem* item = ActiveValueToast(id);
  if (!item) item = Keep(id, ShowToast(id, icon, prefix, value, valueSubfix, showSubIcon, numberFormat));
  if (!item) return nullptr;
  item->lifeTime = layer->toastLifeTime;
  item->UpdateValue(value);
  return item;
}

UIToastItem* UIFloatToast::UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix,
                                            float value, const std::string& valueSubfix,
                                            const std::string& valueFormat, float value2,
                                            const std::string& value2Format, bool showSubIcon, float lifeTime) {
  UIFloatToast* layer = instance();
  if (!layer) return nullptr;
  UIToastItem* item = ActiveValueToast(id);
  if (!item) item = Keep(id, ShowToast(id, icon, prefix, value, valueSubfix, valueFormat, value2, value2Format));
  if (!item) return nullptr;
  // A lifetime of zero or less selects the layer's default.
  item->lifeTime = lifeTime > 0.0f ? lifeTime : layer->toastLifeTime;
  item->UpdateValue(value, value2, showSubIcon);
  return item;
}

UIToastItem* UIFloatToast::UpdateJumpToastValue(const std::string& id, engine::Sprite* icon,
                                                const std::string& message, float duration) {
  UIFloatToast* layer = instance();
  if (!layer) return nullptr;
  UIToastItem* item = ActiveValueToast(id);
  if (!item) item = Keep(id, ShowJumpToast(id, icon, message, duration));
  if (!item) return nullptr;
  item->lifeTime = layer->toastLifeTime;
  item->UpdateValue(message);
  return item;
}

UIToastItem* UIFloatToast::ShowJumpToast(const std::string& id, engine::Sprite*, const std::string& message,
                                         float duration) {
  UIFloatToast* layer = instance();
  UIToastItem* item = layer ? layer->Take(layer->jumpToastPrefab) : nullptr;
  if (!item) return nullptr;
  item->toastID = id;
  item->lifeTime = duration;
  engine::ui::Image* icon = item->prefixIcon.get();
  // The item's own sprite is handed back to it, so the picture of a jump toast comes from the item
  // and not from the caller.
  item->SetData(id, icon ? icon->sprite() : nullptr, message);
  layer->EnqueueToast(item);
  return item;
}

// The common path of the ShowToast overloads. `fill` runs before this returns, which is why their
// lambdas may capture arguments by reference.
UIToastItem* UIFloatToast::QueueValueToast(const std::string& id, const std::function<void(UIToastItem&)>& fill) {
  UIFloatToast* layer = instance();
  UIToastItem* item = layer ? layer->Take(layer->toastItemPrefab) : nullptr;
  if (!item) return nullptr;
  item->toastID = id;
  fill(*item);
  // Set after `fill`, so the layer's lifetime wins over one that `fill` may have set.
  item->lifeTime = layer->toastLifeTime;
  layer->EnqueueToast(item);
  return item;
}

UIToastItem* UIFloatToast::ShowToast(const std::string& id, engine::Sprite* icon, const std::string& prefix,
                                     float value, const std::string& valueSubfix, bool showSubIcon,
                                     const std::string& numberFormat) {
  return QueueValueToast(id, [&](UIToastItem& item) {
    item.SetData(id, icon, prefix, value, numberFormat, valueSubfix, showSubIcon);
  });
}

UIToastItem* UIFloatToast::ShowToast(const std::string& id, engine::Sprite* icon, const std::string& prefix,
                                     float value, const std::string& valueSubfix, const std::string& valueFormat,
                                     float value2, const std::string& value2Format) {
  return QueueValueToast(id, [&](UIToastItem& item) {
    item.SetData(id, icon, prefix, value, valueFormat, valueSubfix, value2, value2Format, true);
  });
}

UIToastItem* UIFloatToast::ShowToast(const std::string& id, engine::Sprite* icon, const std::string& message,
                                     const std::string& value, bool showSubIcon) {
  return QueueValueToast(id, [&](UIToastItem& item) { item.SetData(id, icon, message, value, showSubIcon); });
}

UIToastItem* UIFloatToast::ShowToast(const std::string& id, engine::Sprite* icon, float value,
                                     const std::string& valueFormat) {
  return QueueValueToast(id, [&](UIToastItem& item) { item.SetData(id, icon, value, valueFormat); });
}

// Returns an inactive item with the hide handler attached, or null after a warning when the
// template is not set or carries no UIToastItem. In the latter case the spawned object goes back
// first.
UIToastItem* UIFloatToast::Take(const engine::Prefab* prefab) {
  if (!prefab) {
    engine::Debug::LogWarning("[UIFloatToast] " + name() + " has no template for this toast");
    return nullptr;
  }
  engine::GameObject* go = ObjectPool::Spawn(prefab, valueToastParent.get());
  UIToastItem* item = go ? go->GetComponent<UIToastItem>() : nullptr;
  if (!item) {
    engine::Debug::LogWarning("[UIFloatToast] the toast template of " + name() + " has no UIToastItem");
    ObjectPool::Recycle(go);
    return nullptr;
  }
  // Waits inactive until its turn on screen.
  go->SetActive(false);
  // A pooled item can still carry the handler from its last use; removing it first keeps one hide
  // from being handled twice.
  item->OnHide.Remove(this);
  item->OnHide.Add(this, [this](UIToastItem* hidden) { ToastHidden(hidden); }, this);
  return item;
}

void UIFloatToast::EnqueueToast(UIToastItem* item) {
  // An item already waiting keeps its place and is not queued a second time.
  if (std::find(toastQueue_.begin(), toastQueue_.end(), item) == toastQueue_.end()) toastQueue_.emplace_back(item);
}

void UIFloatToast::ToastHidden(UIToastItem* item) {
  existToastOnScreen_ = false;
  // Clears the item's entry, and those of destroyed toasts, before the recycle, so that no id
  // still leads to an item lying in the pool.
  std::erase_if(statics().activeValueToast, [item](const auto& entry) { return !entry.second || entry.second == item; });
  ObjectPool::Recycle(item);
}

void UIFloatToast::LateUpdate() {
  // A toast destroyed on screen raises no hide.
  if (existToastOnScreen_ && !currentItem_) existToastOnScreen_ = false;
  // With a free screen this frame only starts the next toast and returns, so its life begins to
  // run in a later frame.
  if (!existToastOnScreen_) {
    while (!toastQueue_.empty()) {
      UIToastItem* next = toastQueue_.front().get();
      toastQueue_.pop_front();
      // Toasts destroyed while waiting are passed over within the same frame.
      if (!next) continue;
      currentItem_ = next;
      existToastOnScreen_ = true;
      next->Show(kShowSeconds);
      break;
    }
    return;
  }
  // Not null here: a destroyed toast cleared the flag above, and that path has returned.
  UIToastItem* item = currentItem_.get();
  // Life is spent only in the IsShow status; time in any other status does not count.
  if (item->status() != UIAnimStatus::IsShow) return;
  // A toast queued with no life left still gets its hide, or it would hold the screen for ever.
  if (item->lifeTime > 0.0f) item->lifeTime -= engine::Time::deltaTime();
  // A life of 0.01 with a frame of 0.016 seconds drops to -0.006 and hides the toast in this same
  // frame.
  if (item->lifeTime <= 0.0f) {
    // The id is released before the hide starts, so an update arriving during it creates a new
    // toast. The life this call may set does not delay the hide, which follows at once.
    BreakToastUpdate(item->toastID);
    item->Hide(kHideSeconds);
  }
}

void UIFloatToast::OnGameplayStateChanged(bool captureSpeed) {
  // Only the toast area is switched, off in the CaptureSpeed state and on in any other; the queue
  // and the kept toasts are not touched.
  if (engine::Transform* area = parent.get()) area->gameObject()->SetActive(!captureSpeed);
}
