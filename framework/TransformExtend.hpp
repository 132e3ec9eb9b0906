#pragma once
// Helpers on scene transforms: single components of the world or local position, the local scale and
// the Euler angles (degrees), the layer of a whole hierarchy, and the children. Each does nothing (or
// reads zero) on a missing transform.
#include <functional>
#include <vector>

#include "engine/math/Vector.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {
class Transform;
class Tweener;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace TransformExtend {

float GetPosX(const engine::Transform* t);
float GetPosY(const engine::Transform* t);
float GetPosZ(const engine::Transform* t);
float GetLocalPosX(const engine::Transform* t);
float GetLocalPosY(const engine::Transform* t);
float GetLocalPosZ(const engine::Transform* t);

void SetPosition(engine::Transform* t, engine::Vector3 v);
void SetPosition(engine::Transform* t, float x, float y, float z);
void SetLocalPosition(engine::Transform* t, engine::Vector3 v);
void SetLocalPosition(engine::Transform* t, float x, float y, float z);
void SetX(engine::Transform* t, float x);
void SetY(engine::Transform* t, float y);
void SetZ(engine::Transform* t, float z);
void SetLocalX(engine::Transform* t, float x);
void SetLocalY(engine::Transform* t, float y);
void SetLocalZ(engine::Transform* t, float z);
void AddLocalX(engine::Transform* t, float d);
void AddLocalY(engine::Transform* t, float d);
void AddLocalZ(engine::Transform* t, float d);

float GetScaleX(const engine::Transform* t);
float GetScaleY(const engine::Transform* t);
float GetScaleZ(const engine::Transform* t);
// Local scale (s, s, s).
void SetScale(engine::Transform* t, float s);
void SetScale(engine::Transform* t, engine::Vector3 v);
void SetScale(engine::Transform* t, float x, float y, float z);
void SetScaleX(engine::Transform* t, float x);
void SetScaleY(engine::Transform* t, float y);
void SetScaleZ(engine::Transform* t, float z);
void SetLocalScale(engine::ui::RectTransform* rect, float s);
void SetLocalScale(engine::ui::RectTransform* rect, engine::Vector3 v);
// Tweens the local scale to (end, end, current z) over `duration` seconds, then runs `onDone`; the
// X and Y forms change that one component and keep the other two. None without a rect.
engine::Tweener* DOLocalScale(engine::ui::RectTransform* rect, float end, float duration,
                              std::function<void()> onDone = {}, engine::Ease ease = engine::kDefaultEase);
engine::Tweener* DOLocalScaleX(engine::ui::RectTransform* rect, float end, float duration,
                               std::function<void()> onDone = {}, engine::Ease ease = engine::kDefaultEase);
engine::Tweener* DOLocalScaleY(engine::ui::RectTransform* rect, float end, float duration,
                               std::function<void()> onDone = {}, engine::Ease ease = engine::kDefaultEase);

engine::Vector3 GetRotation(const engine::Transform* t);
// Local Euler angles with z in (-180, 180]: a z above 180 reads z - 360.
engine::Vector3 GetLocalRotation(const engine::Transform* t);
float GetRotation2D(const engine::Transform* t);
float GetLocalRotation2D(const engine::Transform* t);
void SetRotation(engine::Transform* t, engine::Vector3 eulerDegrees);
void SetLocalRotation(engine::Transform* t, engine::Vector3 eulerDegrees);
// Sets the z angle, keeping x and y.
void SetRotation2D(engine::Transform* t, float degrees);
void SetLocalRotation2D(engine::Transform* t, float degrees);

// The layer of the transform's object and of every object below it.
void SetLayer(engine::Transform* t, int layer);
// A new list of the direct children in sibling order.
std::vector<engine::Transform*> GetChilds(const engine::Transform* t);
// Hands every child back to the object pool, last child first: a copy the pool handed out waits
// there inactive, any other child is destroyed. Returns the transform.
engine::Transform* ClearChild(engine::Transform* t);
// The same through the pool's typed form.
engine::Transform* RecycleChild(engine::Transform* t);

}  // namespace TransformExtend
