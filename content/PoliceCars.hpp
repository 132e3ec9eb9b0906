#pragma once
// The default game's traffic-police car, registered as a template at kCarPath: the vehicle package's
// standard car carrying both forms on its root, the traffic form (a TrafficCar driving the package's
// wheel colliders, the contact watcher and a sight trigger ahead on the layer "PoliceSight") and the
// chase form (the driver component as a computer driver with its route progress, computer driver,
// navigation agent and contacts), the form switcher, and the siren with its red and blue lights and
// its sound source looping the clip at kSirenClip. The car and its body are tagged and layered "CityCar" as the traffic is.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class PoliceCars {
 public:
  static constexpr const char* kCarPath = "Traffic/Police";
  static constexpr const char* kSightName = "Sight";
  static constexpr const char* kSirenClip = "Sounds/PoliceSiren";

  static void Register();
  static engine::GameObject* Build(engine::Transform* parent);
};
