/*
 * Runs a junction's light as a timed cycle and mirrors each phase in trigger boxes that are
 * switched on for red and off for green. The boxes are placed from the road lanes on the first
 * update that finds those lanes built, and again after the driving side changes. Box i belongs to
 * the group at index i of a parallel list, so both lists must keep the same order.
 */
#include "traffic/TrafficLight.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "traffic/UrbixWaypointsContainer.hpp"

namespace Urbix {

using engine::Vector3;

namespace {

constexpr float kStopHeight = 2.0f;     // m
constexpr float kStopThickness = 0.5f;  // m

// The lanes of `road` that end at the approach's end.
std::vector<int> ArrivingLanes(const UrbixWaypointsContainer& road, bool atEnd) {
  // On a two-way road lane 1 runs towards the last waypoint and lane 0 towards the first, so one
  // lane arrives at either end. A one-way road has arrivals at one end only, which rightHand
  // picks.
  if (!road.oneway) return {atEnd ? 1 : 0};
  if ((road.rightHand == 0) != atEnd) return {};
  if (road.singleLane()) return {1};
  return {0, 1};
}

}  // namespace

void TrafficLight::SetHand(int hand) {
  hand_ = hand;
  placed_ = false;  // the lanes move with the side: placed again once the roads are rebuilt
}

int TrafficLight::GroupCount() const {
  // At least 1, so the modulo in Update never divides by zero. Numbers should start at 0 without
  // gaps: groups 0 and 2 count as three, and group 1 then gets a green that no approach sees.
  int groups = 1;
  for (const Approach& a : approaches) groups = std::max(groups, a.group + 1);
  return groups;
}

void TrafficLight::Start() {
  group_ = 0;
  clearance_ = false;
  phaseLeft_ = greenSeconds;
}

void TrafficLight::Update() {
  if (!placed_) PlaceStops();
  phaseLeft_ -= engine::Time::deltaTime();
  if (phaseLeft_ > 0.0f) return;
  // The group moves on when the clearance ends, not when it starts. With 12 s green, 3 s clearance
  // and two groups, a full cycle takes 30 s.
  if (clearance_) {
    clearance_ = false;
    group_ = (group_ + 1) % GroupCount();
    phaseLeft_ = greenSeconds;
  } else {
    clearance_ = true;
    phaseLeft_ = clearanceSeconds;
  }
  ShowStops();
}

void TrafficLight::PlaceStops() {
  std::vector<std::pair<Vector3, engine::Quaternion>> poses;
  std::vector<float> widths;
  stopGroups_.clear();
  for (const Approach& a : approaches) {
    const UrbixWaypointsContainer* road = a.road.get();
    if (!road) continue;
    // placed_ stays false here, so the next Update tries again.
    if (road->count() < 2) return;  // the roads' lanes are not built yet
    const int last = road->count() - 1;
    for (const int side : ArrivingLanes(*road, a.atEnd)) {
      const Vector3 end = road->Node(side, last);
      const Vector3 before = road->Node(side, last - 1);
      Vector3 along = end - before;
      if (along.sqrMagnitude() <= 0.0f) continue;
      along = along.normalized();
      // Half the height is added because the pose is the box's centre: a 2 m box centred 1 m up
      // stands on the level of the lane's end.
      poses.emplace_back(end - along * stopSetBack + Vector3::up() * (kStopHeight * 0.5f),
                         engine::Quaternion::LookRotation(along));
      widths.push_back(std::max(2.0f, std::fabs(road->width) - 0.5f));
      stopGroups_.push_back(a.group);
    }
  }
  // Boxes are reused when lanes are placed again; the list only grows, and the loop below switches
  // off those left over.
  while (stops_.size() < poses.size()) {
    engine::GameObject* stop = engine::GameObject::Create(kStopName, transform());
    stop->set_layer(stopLayer);
    stop->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    stops_.emplace_back(stop);
  }
  for (size_t i = 0; i < stops_.size(); ++i) {
    engine::GameObject* stop = stops_[i].get();
    if (!stop) continue;
    if (i >= poses.size()) {
      stop->SetActive(false);
      continue;
    }
    stop->transform()->SetPositionAndRotation(poses[i].first, poses[i].second);
    stop->GetComponent<engine::BoxCollider>()->set_size({widths[i], kStopHeight, kStopThickness});
  }
  placed_ = true;
  ShowStops();
}

void TrafficLight::ShowStops() {
  for (size_t i = 0; i < stops_.size() && i < stopGroups_.size(); ++i)
    if (engine::GameObject* stop = stops_[i].get()) stop->SetActive(IsRed(stopGroups_[i]));
}

}  // namespace Urbix
