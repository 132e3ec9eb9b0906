/*
 * Maintains two lists: icons that copy the ground position and heading of tracked objects, and
 * fixed markers placed around the followed object. The static calls edit the current instance's
 * lists. Update drops dead icons, then, while a followed object exists, places icons, camera and
 * markers in turn, the last two from one shared centre and heading. PlaceMarker divides by values
 * that Awake has checked.
 */
#include "cars/MiniMapController.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/math/Mathf.hpp"

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

struct Statics : engine::RuntimeService {
  engine::Ref<MiniMapController> instance;
};

Statics& statics() { return engine::Runtime::Current().Service<Statics>(); }

// The forward direction on the ground; zero for an object that points straight up or down.
Vector3 Heading(const Transform& t) {
  const Vector3 f = t.forward();
  return Vector3(f.x, 0.0f, f.z).normalized();
}

// Without the height, map distances depend on ground position only.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Looking straight down with the top edge along the heading.
Quaternion TopDown(Vector3 heading) { return Quaternion::LookRotation(Vector3::down(), heading); }

}  // namespace

MiniMapController* MiniMapController::instance() { return statics().instance.get(); }

void MiniMapController::Awake() {
  statics().instance = this;
  // The shrink band divides by (1 - rateScaleStart) and the radius by maxDistace.
  if (!(rateScaleStart >= 0.0f && rateScaleStart < 1.0f)) {
    engine::Debug::LogError(fmt::format("MiniMapController: rateScaleStart {} is outside [0, 1); 0.9 is used", rateScaleStart));
    rateScaleStart = 0.9f;
  }
  // Written as a negated comparison, like the test above, so that NaN is rejected too: comparing
  // NaN with > gives false.
  if (!(maxDistace > 0.0f)) {
    engine::Debug::LogError(fmt::format("MiniMapController: maxDistace {} is not above 0; 100 is used", maxDistace));
    maxDistace = 100.0f;
  }
}

void MiniMapController::Start() {
  // Read once, so later height changes of the map do not move the icons' level; without a map it
  // stays 0.
  if (const Transform* map = miniMap.get()) mapPositionY_ = map->position().y;
}

const engine::Prefab* MiniMapController::IconOf(int type) const {
  switch (type) {
    case kPlayer: return playerPointPrefab;
    case kBot: return botPointPrefab;
    case kPolice: return policePointPrefab;
    default: return nullptr;
  }
}

void MiniMapController::RegisterTrack(Transform* trackObject, int type) {
  MiniMapController* self = instance();
  if (!self || !trackObject) return;
  if (const engine::Prefab* icon = self->IconOf(type)) {
    if (engine::GameObject* point = icon->Instantiate(self->transform())) {
      point->SetActive(true);
      // Duplicates are not checked: registering an object twice gives it two icons, which
      // RemoveTrack removes together.
      self->mapDatas_.push_back({point->transform(), trackObject});
    }
  }
  // A later player replaces the earlier one. RemoveTrack does not clear this handle, so the map
  // goes on following the object while it exists.
  if (type == kPlayer) self->followTarget_ = trackObject;
}

void MiniMapController::RemoveTrack(const Transform* trackObject) {
  MiniMapController* self = instance();
  if (!self) return;
  for (auto it = self->mapDatas_.rbegin(); it != self->mapDatas_.rend();) {
    if (it->trackObject.get() != trackObject) {
      ++it;
      continue;
    }
    if (Transform* point = it->point.get()) engine::Destroy(point->gameObject());
    // Erasing needs a forward iterator, and next(it).base() is the one for the current element. Of
    // three entries, erasing index 1 returns the old index 2, and the reverse iterator made from
    // that refers to index 0, where the walk continues.
    it = std::make_reverse_iterator(self->mapDatas_.erase(std::next(it).base()));
  }
}

bool MiniMapController::RegisterRotateTrack(Transform* marker) {
  MiniMapController* self = instance();
  if (!self || !marker) return false;
  // The pose is saved because PlaceMarkers overwrites the transform. Registering a marker again
  // after it has been placed would record the altered pose as its root.
  self->rotateObjects_.push_back({marker, marker->position(), marker->localScale()});
  return true;
}

void MiniMapController::RemoveRotateTrack(const Transform* marker) {
  MiniMapController* self = instance();
  if (!self) return;
  auto& markers = self->rotateObjects_;
  auto it = std::find_if(markers.begin(), markers.end(), [&](const RotateData& r) { return r.trackObject.get() == marker; });
  // Removes one record at most and leaves the marker in its last placed pose.
  if (it != markers.end()) markers.erase(it);
}

void MiniMapController::Update() {
  // Runs before the target test, so icons of destroyed cars go even when nothing is followed.
  // PlaceIcons relies on it, since it dereferences both handles unchecked.
  DropGoneIcons();
  const Transform* target = followTarget_.get();
  if (!target) return;
  const Vector3 center = target->position();
  const Vector3 heading = Heading(*target);
  PlaceIcons();
  PlaceCamera(center, heading);
  PlaceMarkers(center, heading);
}

void MiniMapController::DropGoneIcons() {
  std::erase_if(mapDatas_, [](const MiniMapData& d) {
    if (d.trackObject && d.point) return false;
    // When the car is gone but its icon remains, the icon's object must be destroyed as well, or
    // it would stay on the map without an entry.
    if (Transform* point = d.point.get()) engine::Destroy(point->gameObject());
    return true;
  });
}

void MiniMapController::PlaceIcons() {
  for (const MiniMapData& d : mapDatas_) {
    const Transform& tracked = *d.trackObject;
    const Vector3 p = tracked.position();
    // Icons sit one unit above the map layer whatever the car's altitude: with the map at 50 they
    // are at 51.
    d.point->set_position({p.x, mapPositionY_ + 1.0f, p.z});
    // A car pointing straight up or down has no ground heading, so its icon keeps the previous
    // rotation.
    if (const Vector3 heading = Heading(tracked); heading != Vector3::zero()) d.point->set_rotation(Quaternion::LookRotation(heading));
  }
}

void MiniMapController::PlaceCamera(Vector3 center, Vector3 heading) {
  Transform* camera = _cameraTransform.get();
  if (!camera) return;
  // Only x and z follow; the camera keeps its own height.
  camera->set_position({center.x, camera->position().y, center.z});
  if (lockCameraForward) camera->set_rotation(TopDown(heading));
}

MiniMapController::MarkerPose MiniMapController::PlaceMarker(const RotateData& marker, Vector3 center) const {
  const Vector3 offset = Flat(marker.rootPosition - center);
  const float d = offset.magnitude();
  const float r = engine::Mathf::Clamp(d / maxDistace, 0.0f, 1.0f);
  // t is 1 up to the start of the shrink band and falls linearly to 0 at the edge. With start 0.9
  // and radius 100, a distance of 95 gives r = 0.95 and t = 0.5, so a root scale of 30 with
  // minScale 10 becomes 20.
  const float t = 1.0f - std::max(r - rateScaleStart, 0.0f) / (1.0f - rateScaleStart);
  MarkerPose pose{minScale + (marker.rootScale.x - minScale) * t, marker.rootPosition};
  if (d >= maxDistace) {
    // This branch needs d to reach the radius, so the guard against dividing by almost zero
    // matters only for a radius of 1e-5 or less.
    const Vector3 direction = d > 1e-5f ? offset / d : Vector3::zero();
    const Vector3 edge = center + direction * maxDistace;
    // A marker 200 units away on a map of radius 100 is drawn 100 units out in the same direction,
    // at its own registered height.
    pose.position = {edge.x, marker.rootPosition.y, edge.z};
  }
  return pose;
}

void MiniMapController::PlaceMarkers(Vector3 center, Vector3 heading) {
  // Dead markers go first because the loop dereferences each handle.
  std::erase_if(rotateObjects_, [](const RotateData& r) { return !r.trackObject; });
  const Quaternion facing = TopDown(heading);
  for (const RotateData& marker : rotateObjects_) {
    Transform& t = *marker.trackObject;
    // Computed from the registered position and scale, not the current ones, so shrinking and edge
    // shifts do not build up from frame to frame.
    const MarkerPose pose = PlaceMarker(marker, center);
    t.set_rotation(facing);
    t.set_localScale(Vector3::one() * pose.scale);
    t.set_position(pose.position);
  }
}
