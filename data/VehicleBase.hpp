#pragma once
// A vehicle of the catalogue: a VehicleData whose picture and car template are the resources
// "Vehicles/<id>", with its four upgrade tracks ("top_speed", "acceleration", "handling", "nitro")
// and three special entries ("wheel", "paint", "glass") found by id. A missing track logs
// "<track> NULL or EMPTY" and reads as none (its value as 0), so every vehicle of the designer data
// carries all four.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/VehicleData.hpp"
#include "engine/core/Event.hpp"

class PaintBase;
class PaintDatas;
class WheelBase;
class WheelDatas;
namespace engine {
class GameObject;
class Prefab;
class Sprite;
}  // namespace engine

class VehicleBase : public VehicleData {
 public:
  using UpgradeDelegate = engine::Event<UpgradeItem*>;

  static constexpr std::string_view kTypeName = "VehicleBase";
  static constexpr const char* kTopSpeed = "top_speed";
  static constexpr const char* kAcceleration = "acceleration";
  static constexpr const char* kHandling = "handling";
  static constexpr const char* kNitro = "nitro";
  static constexpr const char* kWheel = "wheel";
  static constexpr const char* kPaint = "paint";
  static constexpr const char* kGlass = "glass";

  // Raised by SetUpgradeChanged after the garage bought a step of a track.
  static UpgradeDelegate& OnUpgradeChanged();

  std::string resoucePath = "Vehicles";

  engine::Sprite* thumbnail() const;
  engine::Prefab* prefab() const;

  UpgradeItem* topSpeed() { return Track(kTopSpeed); }
  UpgradeItem* acceleration() { return Track(kAcceleration); }
  UpgradeItem* handling() { return Track(kHandling); }
  UpgradeItem* nitro() { return Track(kNitro); }
  float topSpeedValue() { return ValueOf(topSpeed()); }
  float accelerationValue() { return ValueOf(acceleration()); }
  float handlingValue() { return ValueOf(handling()); }
  float nitroValue() { return ValueOf(nitro()); }

  // The first track with that id, or none; the current track stays as it is.
  UpgradeItem* GetUpgrade(std::string_view id);
  // Sums of the tracks' levels and maximum levels; 1 each for a vehicle without tracks.
  std::int32_t totalUpgradeLevel() const;
  std::int32_t totalMaxUpgradeLevel() const;
  bool isUpgradeMax() const { return totalUpgradeLevel() >= totalMaxUpgradeLevel(); }

  SpecialItem* wheel() { return Special(kWheel); }
  SpecialItem* paint() { return Special(kPaint); }
  SpecialItem* glass() { return Special(kGlass); }
  // A value other than the entry replaces the entry's choice (an entry is added when there is none);
  // none changes nothing.
  void set_paint(const SpecialItem* value) { ReplaceSpecial(kPaint, value); }
  void set_glass(const SpecialItem* value) { ReplaceSpecial(kGlass, value); }

  // The wheel and paint this vehicle shows, from the data hub's catalogues (none without one): the
  // item named by the "wheel" ("paint") entry, the catalogue's current item for a name it lacks, its
  // first item when the entry is missing or empty. An owned vehicle marks it owned.
  WheelBase* wheelPrefab();
  PaintBase* paintPrefab();
  WheelBase* wheelPrefab(WheelDatas* wheels);
  PaintBase* paintPrefab(PaintDatas* paints);

  // Hands the car model's wheel and paint listeners (when it has them) this vehicle's wheel and paint.
  void SetOptionsChanged(engine::GameObject* car);
  // Switches the car model's wheel and paint listeners on or off the catalogues' changed events.
  static void SetListener(engine::GameObject* car, bool on);

  void SetUpgradeChanged(UpgradeItem* item) { OnUpgradeChanged().Invoke(item); }

 private:
  UpgradeItem* Track(const char* id);
  SpecialItem* Special(std::string_view id);
  void ReplaceSpecial(const char* id, const SpecialItem* value);
  template <class Item, class Catalogue>
  Item* Chosen(Catalogue* catalogue, const SpecialItem* entry);
  static float ValueOf(const UpgradeItem* track) { return track ? track->currentValue() : 0.0f; }
};
