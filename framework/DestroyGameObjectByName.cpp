/*
 * Binds the button's click to a sweep over the scene objects. The click works in two passes, first
 * collecting handles and then destroying the matches, before it unloads unused assets and reports
 * the counts.
 */
#include "framework/DestroyGameObjectByName.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/NoticeToast.hpp"

namespace {
constexpr float kNoticeSeconds = 3.0f;
}  // namespace

void DestroyGameObjectByName::Awake() {
  if (engine::ui::Button* b = button.get()) b->onClick.Bind(this, &DestroyGameObjectByName::OnClick);
}

void DestroyGameObjectByName::FillIn() {
  // References already set are kept; just the empty ones are looked up.
  if (!button) button = GetComponent<engine::ui::Button>();
  if (!label) label = GetComponentInChildren<engine::ui::TextBase>(true);
  if (engine::ui::TextBase* l = label.get()) l->set_text(gameObjectName);
}

void DestroyGameObjectByName::OnClick() {
  // A copy: this object may be among those destroyed.
  const std::string name = gameObjectName;
  if (name.empty()) {
    engine::Debug::LogWarning("DestroyGameObjectByName: no name to match, nothing destroyed");
    return;
  }
  // Collected first so that nothing is destroyed while the runtime is still walking its objects.
  std::vector<engine::Ref<engine::GameObject>> objects;
  engine::Runtime::Current().VisitObjects(false, [&](engine::GameObject* go) {
    objects.emplace_back(go);
    return true;
  });
  int destroyed = 0;
  for (const auto& handle : objects) {
    engine::GameObject* go = handle.get();  // none once an ancestor has gone
    if (!go || go->name().find(name) == std::string::npos) continue;
    engine::DestroyImmediate(go);
    // Counts direct matches; a matching child that went with its ancestor is not counted, though
    // it is part of the total seen.
    ++destroyed;
  }
  engine::Resources::UnloadUnusedAssets();
  NoticeToast::ShowNotice("Destroy " + std::to_string(destroyed) + "/" + std::to_string(objects.size()) + " with " + name,
                          kNoticeSeconds);
}
