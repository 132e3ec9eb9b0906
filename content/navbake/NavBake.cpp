// tarmac_navbake <folder>: bakes the navigation mesh of the default city into the folder, in place
// of the bakes there. The build runs it whenever the game's code or its data change, so the game
// reads meshes made by the code it runs; a scene whose geometry no bake matches builds its own.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "content/DefaultContent.hpp"
#include "content/city/CityBuilder.hpp"
#include "content/city/CityLayout.hpp"
#include "content/scenes/CityScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshBake.hpp"
#include "engine/nav/NavMeshSurface.hpp"
#include "engine/nav/NavMeshWorld.hpp"

namespace {

void RemoveBakes(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".navmesh") std::filesystem::remove(entry.path(), ec);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarmac_navbake <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  engine::Runtime runtime;
  RegisterDefaultContent();
  engine::NavMeshWorld::Current()->set_bakeFolder({});  // build anew, never copy an older bake
  const std::optional<CityLayout> city = CityLayout::Load(CityScene::kLayout);
  if (!city) return 1;
  // As the city scene builds it: the layout under the scene's root.
  engine::GameObject* root = engine::GameObject::Create(CityScene::kRootName);
  CityBuilder::Build(*city, root->transform());
  const auto* surface = root->GetComponentInChildren<engine::NavMeshSurface>();
  if (!surface || !surface->navMeshData()) return 1;
  RemoveBakes(folder);
  return engine::NavMeshBake::Write(*surface->navMeshData(), surface->bakeKey(), folder) ? 0 : 1;
}
