#pragma once
// A city as data: flat ground, straight road strips, kerbed blocks (a pavement slab raised by the
// kerb height), buildings and wedge ramps standing on the ground, the player's start, the reset
// points, the quest zones and the junctions with traffic lights. Horizontal places are [x, z] on the ground; points are [x, y, z];
// angles are degrees of yaw (0 faces +z). CityBuilder turns it into scene objects.
#include <optional>
#include <string>
#include <vector>

#include "content/LayoutReader.hpp"
#include "content/city/CityProps.hpp"
#include "engine/math/Vector.hpp"

struct CityLayout {
  using Pose = LayoutPose;
  struct Ground {
    engine::Vector3 center;  // the middle of its top face
    engine::Vector2 size;    // x, z in metres
  };
  struct Road {
    engine::Vector2 from, to;  // centre line ends
    float width = 0.0f;        // m
  };
  struct Block {
    engine::Vector2 min, max;  // corners of the kerbed slab
  };
  struct Building {
    engine::Vector2 center;
    engine::Vector3 size;  // m; stands on the ground
    float yaw = 0.0f;
  };
  struct Ramp {
    Pose pose;  // the middle of its footprint on the ground, facing up the slope
    float length = 0.0f, width = 0.0f, height = 0.0f;  // m
  };
  struct QuestZone {
    std::string stageID;
    engine::Vector3 center, size;  // the trigger volume
    float timeAccept = 5.0f;       // s of the offer's auto-accept
  };

  // ---- world challenges ----
  struct ChallengeLevel {
    float target = 0.0f;  // m for a jump, km/h for a speed camera
    std::string rewardID;
  };
  // A jump ramp's take-off volume or a speed camera's volume, with its levels.
  struct Challenge {
    std::string id;  // the settings-store key of its level
    engine::Vector3 center, size;
    std::vector<ChallengeLevel> levels;
  };
  struct MiniMissionZone {
    std::string mode;  // "JumpDistance" or "SpeedCapture"
    engine::Vector3 center, size;
  };
  struct GaragePoint {
    engine::Vector3 center, size;
    float timeAccept = 5.0f;  // s to stay
  };
  // ---- end world challenges ----

  // ---- car modifiers ----
  // A level object of the streets that acts on the cars passing it: a pickup, a speed-limit zone, a
  // hazard, a reset point, or the out-of-bounds teleport. `kind` names its class; its trigger
  // volume stands on `pose` (the middle of its footprint) and rises by size.y; `value` is the kind's
  // one number (the speed limit in km/h, the coins, the nitro percent, the damage), its default
  // when left out.
  struct CarModifier {
    std::string kind;
    Pose pose;
    engine::Vector3 size;
    std::optional<float> value;
  };
  // ---- end car modifiers ----

  float kerbHeight = 0.15f;  // m
  Ground ground;
  std::vector<Road> roads;
  std::vector<Block> blocks;
  std::vector<Building> buildings;
  std::vector<Ramp> ramps;
  std::optional<Pose> startPoint;  // none: the car starts where the gameplay puts a car without one
  std::vector<Pose> resetPoints;
  std::vector<QuestZone> questZones;
  std::vector<Challenge> jumpRamps;
  std::vector<Challenge> speedCameras;
  std::vector<MiniMissionZone> miniMissionZones;
  std::vector<GaragePoint> garagePoints;
  CityProps props;  // physics props
  std::vector<CarModifier> carModifiers;
  std::vector<engine::Vector2> trafficLights;  // junctions (where two roads' centre lines cross) with a light

  // The layout in the JSON data asset at a resource path. None (logged) when the asset is missing
  // or not an object, or has no ground; an entry with a missing or wrong field is logged and left
  // out, the rest of the city stands.
  static std::optional<CityLayout> Load(const std::string& path);
};
