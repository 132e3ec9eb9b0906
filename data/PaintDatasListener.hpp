#pragma once
// On a car model: shows a paint of the paint catalogue as the colour of the body materials, carries
// the body's rust, and flashes the body white on every upgrade bought while it is enabled.
#include <string>
#include <vector>

#include "data/ItemDatasListener.hpp"
#include "data/PaintBase.hpp"
#include "data/RustyMaterials.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Material.hpp"

class UpgradeItem;

class PaintDatasListener : public ItemDatasListener<PaintBase>, public RustyMaterials {
 public:
  static constexpr const char* kUpgradeSound = "sfx_upgrade";

  std::string colorName;                                // the body materials' colour property
  std::vector<engine::Ref<engine::Material>> materials;  // body materials that take the paint
  PaintBase* painBase = nullptr;                         // the paint shown
  engine::Color currentColor = engine::Color::white();

  // Clears the rust of the paint shown before, then colours the body.
  void OnDataChanged(PaintBase* paint) override;
  void OnUpgradeChanged(UpgradeItem* item);
  // The body's colour goes to white over 0.25 s and back to the paint over 0.5 s.
  void FlashColor();

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { SetRusty(0.0f, true); }
};
