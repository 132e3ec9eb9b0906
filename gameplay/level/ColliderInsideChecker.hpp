#pragma once
// A parking bay on a trigger volume. The player's car (statistics id 1) parks when its collider's
// box lies wholly inside the bay's box and it faces the bay's forward direction (dot product 0 or
// more) for `parkingTime` seconds of physics steps; then the game moves to WaitComplete and
// `OnComplete` is raised, once for the life of the bay. A progress bar counts down, the bay's
// material is tinted idle, entered or inside, and the parking sign hides while a "Player" collider
// is in the bay. A car at its parking collision limit freezes the countdown.
//
// The bay acts only in app-wide Play while the player's car holds a Parking quest, so a bay met in
// free roam or after another end does nothing.
#include <string>

#include "engine/core/EventSlot.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Collider;
class GameObject;
class Material;
}  // namespace engine

class ColliderInsideChecker : public engine::MonoBehaviour {
 public:
  static constexpr const char* kProgressTitle = "PARKING IN";

  engine::Ref<engine::Collider> _collider;       // the bay's trigger; the object's own when left empty
  engine::Ref<engine::Collider> InsideCollier;   // the car collider once parked
  engine::EventSlot<> OnComplete;
  float parkingTime = 3.0f;  // s
  float timeLeft = 3.0f;     // s
  engine::Ref<engine::Material> material;
  std::string materialColorName = "_TintColor";
  engine::Color idleColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color enterColor{1.0f, 0.8f, 0.0f, 1.0f};
  engine::Color insideColor{0.0f, 1.0f, 0.0f, 1.0f};
  std::string playerTag = "Player";
  engine::Ref<engine::GameObject> parkingSign;
  std::string toastID = "PARKING";

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  // "PARKING IN" and the seconds with one decimal, no blank between.
  static std::string ProgressText(float seconds);

 private:
  void Tint(engine::Color color);
  // Not wholly inside, or facing away: the countdown starts again.
  void ResetCountdown();

  float countedStep_ = -1.0f;  // fixed time of the physics step the countdown last took
};
