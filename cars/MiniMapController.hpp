#pragma once
// The minimap of a play scene: a top-down camera over a flat map layer that follows the player's
// car, icons of the tracked cars by type (0 player, 1 race opponent, 2 police; other types have no
// icon), and fixed markers that stay upright for the camera and cling to the map's edge when they
// are far away. One controller per play scene, reached through the static operations; every object
// it holds is a weak handle, so a destroyed car or marker simply leaves the map.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/resources/Prefab.hpp"

class MiniMapController : public engine::MonoBehaviour {
 public:
  struct MiniMapData {
    engine::Ref<engine::Transform> point;        // the icon
    engine::Ref<engine::Transform> trackObject;  // what it shows
  };
  struct RotateData {
    engine::Ref<engine::Transform> trackObject;
    engine::Vector3 rootPosition;  // world position when registered
    engine::Vector3 rootScale;     // local scale when registered
  };

  static constexpr int kPlayer = 0;
  static constexpr int kBot = 1;
  static constexpr int kPolice = 2;

  engine::Ref<engine::Transform> _cameraTransform;
  engine::Ref<engine::Transform> miniMap;  // its world height is the map's height
  const engine::Prefab* playerPointPrefab = nullptr;
  const engine::Prefab* botPointPrefab = nullptr;
  const engine::Prefab* policePointPrefab = nullptr;
  bool lockCameraForward = false;  // turn the camera with the followed car
  float rateScaleStart = 0.9f;     // fraction of the radius where markers begin to shrink
  float maxDistace = 100.0f;       // radius of the visible map, world units
  float minScale = 10.0f;          // marker scale at and beyond the edge

  static MiniMapController* instance();

  // Adds an icon for the object when its type has one; a player (type 0) also becomes the followed
  // object, icon or not.
  static void RegisterTrack(engine::Transform* trackObject, int type);
  // Removes every icon of the object.
  static void RemoveTrack(const engine::Transform* trackObject);
  // Records a fixed marker with its current pose; false without a controller.
  static bool RegisterRotateTrack(engine::Transform* marker);
  static void RemoveRotateTrack(const engine::Transform* marker);

  engine::Transform* followTarget() const { return followTarget_.get(); }
  float mapPositionY() const { return mapPositionY_; }
  const std::vector<MiniMapData>& mapDatas() const { return mapDatas_; }
  const std::vector<RotateData>& rotateObjects() const { return rotateObjects_; }

  // The uniform scale and world position of a marker for a followed object at `center`.
  struct MarkerPose {
    float scale;
    engine::Vector3 position;
  };
  MarkerPose PlaceMarker(const RotateData& marker, engine::Vector3 center) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  const engine::Prefab* IconOf(int type) const;
  // An icon whose car is gone leaves with it, followed or not.
  void DropGoneIcons();
  void PlaceIcons();
  void PlaceCamera(engine::Vector3 center, engine::Vector3 heading);
  void PlaceMarkers(engine::Vector3 center, engine::Vector3 heading);

  engine::Ref<engine::Transform> followTarget_;
  float mapPositionY_ = 0.0f;
  std::vector<MiniMapData> mapDatas_;
  std::vector<RotateData> rotateObjects_;
};
