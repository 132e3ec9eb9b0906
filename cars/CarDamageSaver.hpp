#pragma once
// The per-vehicle damage record written to the vehicle's own file: health, deformed mesh vertices
// per deformable mesh, and which wheels came off. Plain stored data with the defaults on
// construction.
#include <cstdint>
#include <string>
#include <vector>

#include "data/SaveLayout.hpp"

class CarDamageSaver {
 public:
  struct SerializableVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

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

  std::string id;  // the vehicle id
  std::int32_t hp = -100;
  std::vector<OriginalMeshVertsSave> damagedMeshData;  // one entry per deformable mesh
  std::vector<bool> wheelDeattachs = std::vector<bool>(4, false);  // per wheel: true = detached
  bool isSaveable = true;

  static constexpr SaveClass kSaveClass{"CarDamageSaver", SaveLibrary::Game};
  static void SaveMembers(auto& self, auto& v) {
    v("id", self.id);
    v("hp", self.hp);
    v.Array("damagedMeshData", self.damagedMeshData);
    v.Array("wheelDeattachs", self.wheelDeattachs);
    v("<isSaveable>k__BackingField", self.isSaveable);
  }
};
