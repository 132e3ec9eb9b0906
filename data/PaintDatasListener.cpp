/*
 * Keeps the body materials in step with the paint shown. A paint change writes its colour to them
 * and remembers it, and an upgrade flashes them white and returns them to that remembered colour.
 * The upgrade event is subscribed in OnEnable and dropped in OnDisable.
 */
#include "data/PaintDatasListener.hpp"

#include "data/VehicleBase.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "services/SoundManager.hpp"

namespace {
constexpr float kToWhiteSeconds = 0.25f;
constexpr float kBackSeconds = 0.5f;
}  // namespace

void PaintDatasListener::OnDataChanged(PaintBase* paint) {
  if (!paint || paint == painBase) return;
  // The first paint shown skips this, so it leaves the rust on the materials as it is.
  if (painBase) SetRusty(0.0f, true);
  painBase = paint;
  currentColor = paint->color;
  for (const engine::Ref<engine::Material>& material : materials)
    if (material) material->SetColor(colorName, currentColor);
  engine::Debug::Log("Paint OnDataChanged: " + paint->name);
}

void PaintDatasListener::OnUpgradeChanged(UpgradeItem* /*item*/) {
  FlashColor();
  SoundManager::Play(kUpgradeSound);
}

void PaintDatasListener::FlashColor() {
  for (const engine::Ref<engine::Material>& ref : materials) {
    engine::Material* material = ref.get();
    if (!material || !material->HasProperty(colorName)) continue;
    engine::Tweens::Kill(material, /*complete=*/true);
    // The lambdas hold copies because the tweens run them after this function has returned.
    const std::string property = colorName;
    const engine::Color back = currentColor;
    const auto get = [material, property] { return material->GetColor(property); };
    const auto set = [material, property](engine::Color c) { material->SetColor(property, c); };
    // The way back starts from the completion of the way to white, so the two run in sequence.
    engine::Tweens::To(get, set, engine::Color::white(), kToWhiteSeconds)
        .SetTarget(material)
        .OnComplete([=] { engine::Tweens::To(get, set, back, kBackSeconds).SetTarget(material); });
  }
}

void PaintDatasListener::OnEnable() { VehicleBase::OnUpgradeChanged().Add(this, &PaintDatasListener::OnUpgradeChanged); }

void PaintDatasListener::OnDisable() {
  VehicleBase::OnUpgradeChanged().Remove(this, &PaintDatasListener::OnUpgradeChanged);
}
