#include "engine/math/Mathf.hpp"

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target; there the spring comes to rest. (Dividing the zero distance by
  // deltaTime, as the formula reads, gives NaN for a paused frame and poisons every later call.)
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = 0.0f;
  }
  return output;
}

}  // namespace engine::Mathf
