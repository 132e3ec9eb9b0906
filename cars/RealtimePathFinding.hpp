#pragma once
// The route guide of a mission: a line along the navigation path from a followed start (the
// player's car) to a target point, recomputed every `updateInterval` while it is on, with a
// scrolling texture; a guide arrow that points from a followed object toward a target; and the
// road point near a position, for the manual reset. It sits on the play scene's navigation object
// (its NavMeshSurface names the agent type the queries use). One instance, reached through the
// static operations, which do nothing without it.
#include <optional>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshPath.hpp"

namespace engine {
class LineRenderer;
class Material;
class NavMeshSurface;
class Transform;
}  // namespace engine

class RealtimePathFinding : public engine::MonoBehaviour {
 public:
  enum class UpdateType : int { Path = 1, Arrow = 2 };

  static constexpr int kClosestPointSamples = 30;
  static constexpr float kClosestPointReach = 100.0f;  // m from each sample to the road

  // Designer references and values.
  engine::Ref<engine::LineRenderer> lineRenderer;  // the first line among the children when left empty
  float updateInterval = 0.1f;                     // s between two recomputations of the line
  engine::Ref<engine::Transform> guideArrow;
  engine::Vector3 arrowPositionOffset;

  engine::Vector3 starPosition;
  engine::Vector3 endPosition;
  engine::Ref<engine::Transform> startPoint;  // followed as the start while useTrackPoint
  engine::Ref<engine::Transform> arrowFollowObject;
  engine::Ref<engine::Transform> arrowTarget;
  int updateIds = 0;  // bit 1 << UpdateType of each part that runs

  static RealtimePathFinding* instance();

  // The start follows `startPoint` when set; it keeps the last position taken once that is gone.
  static bool useTrackPoint();
  static void set_useTrackPoint(bool on);
  static void SetTrackTranform(engine::Transform* startPoint, engine::Vector3 endPosition);
  static void SetPaths(engine::Vector3 startPosition, engine::Vector3 endPosition);
  // Switches the line (recomputed at the next frame) or the arrow on or off, showing or hiding it.
  static void SetUpdate(UpdateType type, bool isUpdate);
  static void SetArrowTarget(engine::Transform* arrowTarget, bool isUpdate);
  // The arrow runs only when both transforms are given.
  static void SetArrowTarget(engine::Transform* followObject, engine::Transform* arrowTarget, bool isUpdate);
  // The road position nearest the last of kClosestPointSamples random points within `range` of
  // `center` that lies within kClosestPointReach of a road; none when no sample reached one.
  static std::optional<engine::Vector3> GetClosestPoint(engine::Vector3 center, float range);

  bool isUpdating(UpdateType type) const { return (updateIds & Bit(type)) != 0; }
  const engine::NavMeshPath& meshPath() const { return meshPath_; }
  engine::Transform* arrowTrackObject() const { return arrowTrackObject_.get(); }
  engine::Material* lineMaterial() const { return lineMaterial_.get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static int Bit(UpdateType type) { return 1 << static_cast<int>(type); }
  void Switch(UpdateType type, bool isUpdate);
  void UpdatePath();
  void UpdateArrow(float dt);

  engine::Ref<engine::Material> lineMaterial_;
  engine::Ref<engine::NavMeshSurface> navMesh_;
  engine::Ref<engine::Transform> arrowTrackObject_;
  engine::NavMeshPath meshPath_;
  engine::NavMeshQueryFilter navMeshQueryFilter_;
  float updateTimeLeft_ = 0.0f;
};
