#pragma once
// The physics props of a city as data (the "props" object of the layout): explosive barrels that set
// each other off, breakable stacks, dormant cones, dormant fences, moving platforms and crate
// spawners. Points are [x, y, z] with y
// the ground; forces are in newtons, masses in kilograms. CityPropsBuilder makes them scene objects.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LayoutReader.hpp"
#include "engine/math/Vector.hpp"
#include "gameplay/level/ObjectSpawner.hpp"

struct CityProps {
  struct Barrel {
    engine::Vector3 position, size;
    float force = 0.0f, radius = 10.0f, delay = 0.0f;
  };
  struct Breakable {
    LayoutPose pose;
    int columns = 1, rows = 1;       // pieces across and up
    engine::Vector3 pieceSize;       // one piece
    float force = 5.0f, radius = 2.5f, mass = 0.01f, autoHide = 2.5f;
    engine::Vector3 extraPosForce;   // blast centre from the stack's foot, in its axes
  };
  struct Cone {
    engine::Vector3 position, size;
    engine::Vector3 wake;  // the wake-up volume round it
    float mass = 75.0f;
  };
  // A row of dormant posts across the fence's x axis, woken together by one volume round them.
  struct Fence {
    LayoutPose pose;
    int posts = 1;
    engine::Vector3 postSize;
    float spacing = 1.0f;  // m between the posts' centres
    engine::Vector3 wake;  // the wake-up volume, centred on the row
    float mass = 75.0f;    // per post
  };
  struct Platform {
    engine::Vector3 start, end;  // middle of the deck's top face at each end of its run
    engine::Vector3 size;        // deck
    float moveTimeScale = 1.0f;  // s per metre
  };

  // Crates dropped from `position` on the spawner's schedule.
  struct Spawner {
    engine::Vector3 position;
    ObjectSpawner::SpawnMode mode = ObjectSpawner::SpawnMode::Loop;
    float delayLoopSpawn = 1.0f, delayObjectDestroy = 1.0f, delayAliveSpawn = 1.0f;  // s
  };

  std::vector<Barrel> barrels;
  std::vector<Breakable> breakables;
  std::vector<Cone> cones;
  std::vector<Fence> fences;
  std::vector<Platform> platforms;
  std::vector<Spawner> spawners;

  // The props under `root`'s "props" object; none when it has none. Faulty entries are logged and
  // left out.
  static CityProps Read(const nlohmann::json& root, const std::string& path);
};
