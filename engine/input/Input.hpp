#pragma once
// The device input the game polls: touches, the accelerometer (device tilt) and named axes. Tests
// and the executable's input driver feed it between frames; a touch that begins, moves or ends is
// seen in that phase for one frame, then as stationary (or gone). Held per runtime.
#include <string>
#include <vector>

#include "engine/input/Touch.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class Input {
 public:
  static int touchCount();
  // Throws std::out_of_range for an index outside 0..touchCount-1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  // Gravity in g along the device axes; (0, 0, -1) lying flat face up.
  static Vector3 acceleration();
  // 0 for an axis never set.
  static float GetAxis(const std::string& axisName);

  // Feeding the input. A finger that is already down is moved instead of added.
  static void BeginTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void EndTouch(int fingerId);
  static void CancelTouch(int fingerId);
  static void SetAcceleration(Vector3 gravity);
  static void SetAxis(const std::string& axisName, float value);
  // Lifts every finger at once and zeroes the axes.
  static void ResetInputAxes();
};

}  // namespace engine
