/*
 * Blends the poses that the live sources would give a child, then mixes the result with the rest
 * pose by the constraint's weight. Offsets live in lists parallel to the sources, matched by
 * source index.
 */
#include "engine/render/ParentConstraint.hpp"

namespace engine {

namespace {
Vector3 At(const std::vector<Vector3>& v, int index) {
  return index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<size_t>(index)] : Vector3::zero();
}
// Grows the list up to the index, filling the gap with zero offsets; a negative index is ignored.
void Put(std::vector<Vector3>& v, int index, Vector3 value) {
  if (index < 0) return;
  if (index >= static_cast<int>(v.size())) v.resize(static_cast<size_t>(index) + 1);
  v[static_cast<size_t>(index)] = value;
}
}  // namespace

Vector3 ParentConstraint::GetTranslationOffset(int index) const { return At(translationOffsets_, index); }
void ParentConstraint::SetTranslationOffset(int index, Vector3 offset) { Put(translationOffsets_, index, offset); }
Vector3 ParentConstraint::GetRotationOffset(int index) const { return At(rotationOffsets_, index); }
void ParentConstraint::SetRotationOffset(int index, Vector3 offset) { Put(rotationOffsets_, index, offset); }

void ParentConstraint::Apply() {
  Vector3 position;
  Quaternion rotation;
  float seen = 0.0f;
  const int n = ForEachLiveSource([&](Transform* t, float w, int index) {
    // The index is the source's place in the full list, so offsets still match when dead or
    // weightless sources are skipped.
    position += t->TransformPoint(GetTranslationOffset(index)) * w;
    const Quaternion r = t->rotation() * Quaternion::Euler(GetRotationOffset(index));
    seen += w;
    // Rotations are blended one at a time, each by its share of the weight seen so far. Weights
    // 0.5, 0.25 and 0.25 take the first rotation whole, then slerp by 1/3 and by 1/4.
    rotation = seen <= w ? r : Quaternion::Slerp(rotation, r, w / seen);
  });
  if (n == 0) return;
  Transform* self = transform();
  if (weight >= 1.0f) {
    self->SetPositionAndRotation(position, rotation);
    return;
  }
  self->SetPositionAndRotation(Vector3::Lerp(translationAtRest, position, weight),
                               Quaternion::Slerp(Quaternion::Euler(rotationAtRest), rotation, weight));
}

}  // namespace engine
