#pragma once
// The garage scene of the default game (build index 2): the showroom that stands beside the main
// scene while the game state is Main. The garage's popups live in the main scene's interface.
namespace engine {
class Scene;
}

class GarageScene {
 public:
  static constexpr int kBuildIndex = 2;
  static constexpr const char* kName = "Garage";
  static constexpr const char* kShowRoomName = "ShowRoom";

  static void Build(engine::Scene& scene);
};
