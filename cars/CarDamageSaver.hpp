#pragma once
// The per-vehicle damage record written to the vehicle's own file `<vehicle id>.gd`: health,
// deformed mesh vertices per deformable mesh, and which wheels came off. Each driver component owns
// one; only the player's car marks it saveable. The record captures the damage from the package's
// car and applies it back, checking every saved part against the car it goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveLayout.hpp"
#include "engine/math/Vector.hpp"
#include "vehicle/DamageModule.hpp"

namespace vehicle {
class CarController;
}

class CarDamageSaver {
 public:
  struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static SerializableVector3 From(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    engine::Vector3 ToVector3() const { return {x, y, z}; }
    // "[x, y, z]"
    std::string ToString() const;

    static constexpr SaveClass kSaveClass{"CarDamageSaver+SerializableVector3", SaveLibrary::Game, true};
    static void SaveMembers(auto& self, auto& v) {
      v("x", self.x);
      v("y", self.y);
      v("z", self.z);
    }
  };

  struct OriginalMeshVertsSave {
    std::vector<SerializableVector3> meshVerts;

    static constexpr SaveClass kSaveClass{"CarDamageSaver+OriginalMeshVertsSave", SaveLibrary::Game, true};
    static void SaveMembers(auto& self, auto& v) { v.Array("meshVerts", self.meshVerts); }
  };

  // Saves of one vehicle closer together than this (real time) are held back to its end.
  static constexpr double kSaveWindowSeconds = 2.0;

  std::string id;  // the vehicle id
  std::int32_t hp = -100;
  std::vector<OriginalMeshVertsSave> damagedMeshData;  // one entry per deformable mesh
  std::vector<bool> wheelDeattachs = std::vector<bool>(4, false);  // per wheel: true = detached
  bool isSaveable = true;

  // Captures the car's damage and writes the vehicle's file. Nothing is written for an empty or
  // unsafe id, or while a repair runs (body not intact at full health). A vehicle saved less than
  // the window ago has this save written at the window's end instead.
  void Save(std::string_view prefabId, int health, int maxHealth, const vehicle::CarController& car);
  // Reads the vehicle's file and applies what fits the car: detached wheels, then deformed meshes.
  // Returns the health the car takes (the maximum without a usable file or with an empty id); none
  // when the record is not saveable, and the car is left alone.
  std::optional<int> Load(std::string_view prefabId, int maxHealth, vehicle::CarController& car);
  // The health the vehicle's file holds, within 0..maxHealth; the maximum without a usable file.
  static int SavedHealth(std::string_view vehicleId, int maxHealth);
  // Deletes the vehicle's file and drops a save of it still held back.
  static void Clear(const std::string& vehicleId);
  // Writes every held-back save now.
  static void FlushHeldSaves();

  // Remembers which wheels are off: one flag per wheel of the car.
  void CacheDeattachWheel(const vehicle::CarController& car);
  // Puts the remembered flags back on the car: flagged wheels off, the others on. Does nothing when
  // the flags do not match the car's wheels.
  void DeactiveWheelDeattach(vehicle::CarController& car) const;

  static std::vector<OriginalMeshVertsSave> ConvertSaveData(const vehicle::DamageModule::MeshData& meshes);
  static vehicle::DamageModule::MeshData ConvertOriginalData(const std::vector<OriginalMeshVertsSave>& meshes);

  // A vehicle id names a file only when it is a plain name of letters, digits, '_', '-' and inner
  // dots, and not the save file's name.
  static bool IsSafeFileName(std::string_view vehicleId);

  static constexpr SaveClass kSaveClass{"CarDamageSaver", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("id", self.id);
    v("hp", self.hp);
    v.Array("damagedMeshData", self.damagedMeshData);
    v.Array("wheelDeattachs", self.wheelDeattachs);
    v("<isSaveable>k__BackingField", self.isSaveable);
  }

 private:
  void ApplyWheels(vehicle::CarController& car) const;
  void ApplyMeshes(vehicle::CarController& car) const;
};
