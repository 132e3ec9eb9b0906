/*
 * Each frame looks up missing parts, tests again that all are there, reads the four ground
 * contacts and then moves COM by one step. Only the sign of the load difference matters, not its
 * size.
 */
#include "cars/AutoCOMPosition.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "vehicle/WheelHit.hpp"

namespace {

void FindWheel(const engine::Transform* colliders, const char* name, engine::Ref<vehicle::WheelCollider>& wheel) {
  if (wheel || !colliders) return;
  if (const engine::Transform* child = colliders->Find(name))
    wheel = child->gameObject()->GetComponent<vehicle::WheelCollider>();
}

}  // namespace

void AutoCOMPosition::Init() {
  if (!COM) COM = transform()->Find("COM");
  const engine::Transform* colliders = transform()->Find("Wheel Colliders");
  FindWheel(colliders, "WheelFL", wheelFL);
  FindWheel(colliders, "WheelFR", wheelFR);
  FindWheel(colliders, "WheelRL", wheelRL);
  FindWheel(colliders, "WheelRR", wheelRR);
}

bool AutoCOMPosition::HasParts() const { return COM && wheelFL && wheelFR && wheelRL && wheelRR; }

void AutoCOMPosition::Update() {
  if (!HasParts()) Init();
  if (!HasParts() || !isUpdate) return;
  vehicle::WheelHit fl, fr, rl, rr;
  if (!wheelFL->GetGroundHit(fl) || !wheelFR->GetGroundHit(fr) || !wheelRL->GetGroundHit(rl) ||
      !wheelRR->GetGroundHit(rr))
    return;
  const float frontOverRear = (fl.force + fr.force) - (rl.force + rr.force);
  const float step = engine::Time::deltaTime();
  // With 6000 on the front axle and 5000 on the rear, a 0.02 s frame moves COM by -0.02 along z.
  // Equal loads also step backward, so the marker keeps moving even in balance.
  COM->Translate({0.0f, 0.0f, frontOverRear >= 0.0f ? -step : step});
}
