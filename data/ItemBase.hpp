#pragma once
// An item whose picture and object template are resources at `resoucePath` + "/" + `id`. Both load
// on every read; a missing one logs id + " NOT FOUND in Resources" and reads as none.
#include <string>
#include <string_view>

#include "data/ItemData.hpp"

namespace engine {
class Prefab;
class Sprite;
}  // namespace engine

class ItemBase : public ItemData {
 public:
  static constexpr std::string_view kTypeName = "ItemBase";

  std::string resoucePath;

  engine::Sprite* thumbnail() const { return LoadThumbnail(resoucePath, id); }
  engine::Prefab* prefab() const { return LoadPrefab(resoucePath, id); }

  // The sprite and the template of the item `id` under `folder`, with the missing-resource log.
  static engine::Sprite* LoadThumbnail(const std::string& folder, const std::string& id);
  static engine::Prefab* LoadPrefab(const std::string& folder, const std::string& id);

  static void DesignMembers(auto& self, auto& v) {
    v("resoucePath", self.resoucePath);
    ItemData::DesignMembers(self, v);
  }
};
