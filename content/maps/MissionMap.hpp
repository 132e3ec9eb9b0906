#pragma once
// The default missions' map templates, one JSON data asset per level ("maps/<level id>"), in city
// coordinates, read by one builder that makes each object by its kind. A template's root is a
// QuestMap named after the level, registered as the template of that level (resource path = the
// level id). The asset's fields, each optional unless the mission needs it:
//
//   "lapCount": 1,
//   "startPositions": [{"position": [x, y, z], "yaw": degrees}, ...]   the first is the player's
//   "resetPoints":    [{"position": ..., "yaw": ...}, ...]
//   "route": {"loop": false, "width": 16, "points": [[x, y, z], ...]}   the mission's route
//   "checkpoints": {"loop": false, "contactTarget": "Player", "size": [w, h, d],
//                   "gates": [{"position": ..., "yaw": ...}, ...]}      in race order; "loop" closes
//                   the chain (the last gate's next is the first); the marker is made with them
//   "target": [x, y, z]                                                  where the route guide leads
//   "objects": [{"kind": "...", ...}, ...]                               level objects, by kind
//
// Object kinds (a yaw in degrees, 0 facing +z; sizes in metres):
//   "ramp"  position, yaw, length, width, height: a wedge rising along its yaw
//   "box"   position (its bottom's middle), yaw, size: a solid obstacle (a wall, a cone, a parked car)
// and trigger volumes standing on the ground at position and yaw, of size:
//   "gameCompleteZone"  delayToComplete 1.5, useContactExit true, contactTarget "Player": a finish pad
//   "gameOverZone"      contactTarget "Player": touching it fails the mission
//   "parkingBay"        parkingTime 3: the bay, parked facing along its yaw (keep it a multiple of 90)
//   "targetPoint"       questType "JumpCrash", point 1, isSummeryQuest false: a point to fly through
//   "jumpResult"        checkingType "JumpCrash", delayToComplete 1.5, contactTarget "Player": the
//                       landing whose contact judges the jump
// Checkpoints and these volumes take contactTarget "All", "Player" or "Bot".
//
// Adding a map: write content/maps/<level id>.json and add the id to kLevels in MissionMap.cpp; the
// content check then builds it and holds it to the rules of its mode.
//
// A field or object that does not read is logged with where it lies and left out; the rest of the
// map stands.
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class MissionMap {
 public:
  static constexpr const char* kFolder = "maps/";
  static constexpr const char* kStartName = "Start Position";
  static constexpr const char* kResetName = "Reset Point";
  static constexpr const char* kRouteName = "Route";
  static constexpr const char* kCheckpointsName = "Checkpoints";
  static constexpr const char* kHighlightName = "Highlight";
  static constexpr const char* kTargetName = "Target";

  // The levels that have a map here.
  static const std::vector<std::string>& Levels();

  // The map of `levelId` under `parent`; none (logged) when its asset is missing or not an object.
  static engine::GameObject* Build(const std::string& levelId, engine::Transform* parent);
  // Registers Build of every level of Levels() under its id.
  static void Register();
};
