#pragma once
// Resources by path, as "Vehicles/car_01", "Sounds/click", "RewardDatas" (no extension, '/' between
// folders). Two sources, both per runtime:
// - assets registered by content code under a path: templates (Prefab), sprites, audio clips,
//   materials, typed data assets; the registry owns them, and one path may hold several of different
//   kinds (a vehicle's thumbnail and its template);
// - JSON files under the content root (`<root>/<path>.json`), read once and handed out as the same
//   JsonAsset on every load.
// A load asks for a kind: a missing path, a resource of another kind or a path that tries to leave the
// content root gives none. Assets live as long as the runtime.
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/scene/AsyncOperation.hpp"

namespace engine {

class Resources {
 public:
  template <class T>
  static T* Load(const std::string& path) {
    static_assert(std::is_base_of_v<Asset, T>);
    return dynamic_cast<T*>(Find(path, &IsKind<T>));
  }
  // Everything of the kind in the folder and below it, ordered by path.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder) {
    static_assert(std::is_base_of_v<Asset, T>);
    std::vector<T*> out;
    for (Asset* a : FindAll(folder, &IsKind<T>)) out.push_back(dynamic_cast<T*>(a));
    return out;
  }

  // Registers an asset under a path; its name becomes the path's last part unless it has one.
  // None for an invalid path.
  template <class T>
  static T* Register(const std::string& path, std::unique_ptr<T> asset) {
    static_assert(std::is_base_of_v<Asset, T>);
    T* raw = asset.get();
    return Add(path, std::move(asset)) ? raw : nullptr;
  }
  static Prefab* RegisterPrefab(const std::string& path, Prefab::Builder builder);

  // Where JSON data assets are read from: TARMAC_CONTENT_DIR when the build defines it, else
  // "content" in the working folder.
  static void SetContentRoot(std::filesystem::path root);
  static std::filesystem::path contentRoot();

  // Assets are owned by the registry for the run; freeing unused ones has nothing to do.
  static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
  static void UnloadAsset(Asset* asset);

 private:
  using KindTest = bool (*)(const Asset*);
  template <class T>
  static bool IsKind(const Asset* asset) {
    return dynamic_cast<const T*>(asset) != nullptr;
  }
  static Asset* Find(const std::string& path, KindTest isKind);
  static std::vector<Asset*> FindAll(const std::string& folder, KindTest isKind);
  static bool Add(const std::string& path, std::unique_ptr<Asset> asset);
};

}  // namespace engine
