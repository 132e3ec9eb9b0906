/*
 * Loads an item's sprite and prefab through one shared template, so both build the path and report
 * a missing resource alike.
 */
#include "data/ItemBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Resources.hpp"

namespace {

template <class T>
T* LoadItemResource(const std::string& folder, const std::string& id) {
  // Folder "Cars" and id "c1" load "Cars/c1"; an empty folder loads "c1", without a leading slash.
  T* resource = engine::Resources::Load<T>(folder.empty() ? id : folder + "/" + id);
  if (!resource) engine::Debug::LogError(id + " NOT FOUND in Resources");
  return resource;
}

}  // namespace

engine::Sprite* ItemBase::LoadThumbnail(const std::string& folder, const std::string& id) {
  return LoadItemResource<engine::Sprite>(folder, id);
}

engine::Prefab* ItemBase::LoadPrefab(const std::string& folder, const std::string& id) {
  return LoadItemResource<engine::Prefab>(folder, id);
}
