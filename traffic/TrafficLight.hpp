#pragma once
// A traffic light of a junction. Its approaches (a road end with the lanes that arrive there) are in
// phase groups; the groups get green in turn, with an all-red clearance between two greens. While an
// approach is red, an object named "Stop" (a trigger box across each arriving lane, just before the
// lane's end) stands where the forward rays of arriving traffic cars hit it; green takes it away.
// The traffic system tells the light the driving side, which decides the lanes that arrive.
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
}

namespace Urbix {

class UrbixWaypointsContainer;

class TrafficLight : public engine::MonoBehaviour {
 public:
  static constexpr const char* kStopName = "Stop";

  struct Approach {
    engine::Ref<UrbixWaypointsContainer> road;
    bool atEnd = true;  // the road's last waypoint is at the junction (else its first)
    int group = 0;      // phase group
  };

  std::vector<Approach> approaches;
  float greenSeconds = 12.0f;
  float clearanceSeconds = 3.0f;  // all red between two greens
  float stopSetBack = 1.5f;       // m before the lane's end
  int stopLayer = 0;              // layer of the "Stop" objects

  void SetHand(int hand);
  int hand() const { return hand_; }
  // The group that has green, or -1 during a clearance.
  int greenGroup() const { return clearance_ ? -1 : group_; }
  bool IsRed(int group) const { return greenGroup() != group; }
  // The "Stop" objects, one per arriving lane, in approach order.
  const std::vector<engine::Ref<engine::GameObject>>& stops() const { return stops_; }

  void Start() override;
  void Update() override;

 private:
  int GroupCount() const;
  // Makes the "Stop" objects where the arriving lanes end and shows those of red approaches.
  void PlaceStops();
  void ShowStops();

  int hand_ = 0;
  int group_ = 0;
  bool clearance_ = false;
  float phaseLeft_ = 0.0f;
  bool placed_ = false;
  std::vector<engine::Ref<engine::GameObject>> stops_;
  std::vector<int> stopGroups_;
};

}  // namespace Urbix
