#pragma once
// A floating toast layer as the play scene has it: the layer's object, its toast area and the
// parent of the toasts, with templates of value and jump toasts that count how often they are built,
// and a watch that notes when each toast finished showing, began hiding and hid.
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/hud/UIFloatToast.hpp"
#include "ui/hud/UIToastItem.hpp"

namespace tarmac::test {

class FloatToastTest : public EngineTest {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Seconds of real time, from the start of a watch, at which a toast reached each stage.
  struct Stages {
    float shown = -1.0f;
    float hiding = -1.0f;
    float hidden = -1.0f;
  };

  FloatToastTest() { layer = MakeLayer(); }
  ~FloatToastTest() override { runtime.reset(); }

  UIFloatToast* MakeLayer() {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("FloatToast");
    go->SetActive(false);
    area = engine::GameObject::CreateWith<engine::ui::RectTransform>("Area", go->transform());
    auto* toasts = engine::GameObject::CreateWith<engine::ui::RectTransform>("Toasts", area->transform());
    auto* made = go->AddComponent<UIFloatToast>();
    made->toastItemPrefab = &valueTemplate;
    made->jumpToastPrefab = &jumpTemplate;
    made->parent = area->transform();
    made->valueToastParent = toasts->transform();
    go->SetActive(true);
    return made;
  }

  static UIToastItem* BuildItem(const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>(name, parent);
    auto part = [go]<class T>(const char* partName) {
      return engine::GameObject::CreateWith<engine::ui::RectTransform>(partName, go->transform())->AddComponent<T>();
    };
    auto* item = go->AddComponent<UIToastItem>();
    item->prefixIcon = part.operator()<engine::ui::Image>("PrefixIcon");
    item->message = part.operator()<engine::ui::Text>("Message");
    item->valueText = part.operator()<engine::ui::Text>("Value");
    item->subfixIcon = part.operator()<engine::ui::Image>("SubfixIcon");
    return item;
  }

  // Steps `seconds` of real time frame by frame, noting the stages of the given toasts.
  std::map<const UIToastItem*, Stages> Watch(const std::vector<UIToastItem*>& items, float seconds) {
    std::map<const UIToastItem*, Stages> stages;
    std::map<const UIToastItem*, UIAnimStatus> last;
    for (UIToastItem* item : items) last[item] = item->status();
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int frame = 1; frame <= frames; ++frame) {
      Step();
      for (UIToastItem* item : items) {
        const UIAnimStatus now = item->status();
        if (now == last[item]) continue;
        last[item] = now;
        Stages& s = stages[item];
        const float at = frame * kFrame;
        if (now == UIAnimStatus::IsShow) s.shown = at;
        if (now == UIAnimStatus::IsHiding) s.hiding = at;
        if (now == UIAnimStatus::IsHide) s.hidden = at;
      }
    }
    return stages;
  }

  static std::string TextOf(const engine::Ref<engine::ui::Text>& label) { return label->text(); }
  static bool Shown(const engine::Ref<engine::ui::Image>& icon) { return icon->gameObject()->activeSelf(); }

  int valueBuilds = 0;
  int jumpBuilds = 0;
  engine::Prefab valueTemplate{[this](engine::Transform* parent) {
    ++valueBuilds;
    return BuildItem("ValueToast", parent)->gameObject();
  }};
  engine::Prefab jumpTemplate{[this](engine::Transform* parent) {
    ++jumpBuilds;
    return BuildItem("JumpToast", parent)->gameObject();
  }};
  engine::GameObject* area = nullptr;
  UIFloatToast* layer = nullptr;
};

}  // namespace tarmac::test
