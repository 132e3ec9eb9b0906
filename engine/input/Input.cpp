/*
 * Holds the touches, tilt and named axes that the game polls, as one state object kept by the
 * current runtime. The feeding calls change that state at once and the polling calls read it back.
 * A system registered for the end of the frame then ages the phases, so input has to be fed before
 * that point to be seen in its first phase. Touches are looked up by finger id, while polling goes
 * by list position.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Runtime.hpp"

namespace engine {

namespace {
// Touches of the frame under way; at the end of each frame the phases age: begun and moved touches
// become stationary, ended and cancelled ones go away.
struct InputState : RuntimeService {
  std::vector<Touch> touches;
  Vector3 acceleration{0.0f, 0.0f, -1.0f};
  std::unordered_map<std::string, float> axes;
  // Both lists must gain and lose entries together, or the times drift onto the wrong fingers.
  std::vector<double> lastChange;  // unscaled time of each touch's last change, parallel to touches
  int systemId = 0;

  InputState() {
    systemId = Runtime::Current().AddSystem(FramePhase::EndOfFrame, 1000, [this] { AgePhases(); });
  }
  ~InputState() override {
    // The registered callback captures this object, so it has to be removed before the object
    // goes.
    if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(systemId);
  }

  void AgePhases() {
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = touches.size(); i-- > 0;) {
      Touch& t = touches[i];
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
        touches.erase(touches.begin() + static_cast<std::ptrdiff_t>(i));
        lastChange.erase(lastChange.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      t.phase = TouchPhase::Stationary;
      t.deltaPosition = Vector2::zero();
    }
  }

  int Find(int fingerId) const {
    for (size_t i = 0; i < touches.size(); ++i)
      if (touches[i].fingerId == fingerId) return static_cast<int>(i);
    return -1;
  }

  // Marks the touch but leaves it listed, so the game can read the final phase until AgePhases
  // drops it. An unknown finger is ignored.
  void Finish(int fingerId, TouchPhase phase) {
    const int i = Find(fingerId);
    if (i < 0) return;
    touches[static_cast<size_t>(i)].phase = phase;
    Touched(static_cast<size_t>(i));
  }

  void Touched(size_t index) {
    const double now = Runtime::Current().time().unscaledTime;
    touches[index].deltaTime = static_cast<float>(now - lastChange[index]);
    lastChange[index] = now;
  }
};

InputState& State() { return Runtime::Current().Service<InputState>(); }
}  // namespace

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& t = State().touches;
  if (index < 0 || index >= static_cast<int>(t.size()))
    throw std::out_of_range("Input.GetTouch index " + std::to_string(index) + " out of bounds");
  return t[static_cast<size_t>(index)];
}

// Hands out the live list, which later feeding and ageing change; GetTouch returns a copy.
const std::vector<Touch>& Input::touches() { return State().touches; }
Vector3 Input::acceleration() { return State().acceleration; }

float Input::GetAxis(const std::string& axisName) {
  const auto& axes = State().axes;
  auto it = axes.find(axisName);
  return it == axes.end() ? 0.0f : it->second;
}

void Input::BeginTouch(int fingerId, Vector2 position) {
  InputState& s = State();
  if (s.Find(fingerId) >= 0) {
    MoveTouch(fingerId, position);
    return;
  }
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.phase = TouchPhase::Began;
  s.touches.push_back(t);
  s.lastChange.push_back(Runtime::Current().time().unscaledTime);
}

void Input::MoveTouch(int fingerId, Vector2 position) {
  InputState& s = State();
  const int i = s.Find(fingerId);
  if (i < 0) return;
  Touch& t = s.touches[static_cast<size_t>(i)];
  // Adds up several moves within a frame: x going 10, 15, 18 gives a delta of 8, not 3.
  t.deltaPosition += position - t.position;
  t.position = position;
  // A touch that begins and moves in the same frame stays Began, so its start is not missed.
  if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  s.Touched(static_cast<size_t>(i));
}

void Input::EndTouch(int fingerId) { State().Finish(fingerId, TouchPhase::Ended); }
void Input::CancelTouch(int fingerId) { State().Finish(fingerId, TouchPhase::Canceled); }

void Input::SetAcceleration(Vector3 gravity) { State().acceleration = gravity; }
void Input::SetAxis(const std::string& axisName, float value) { State().axes[axisName] = value; }

void Input::ResetInputAxes() {
  InputState& s = State();
  for (Touch& t : s.touches) t.phase = TouchPhase::Ended;
  for (auto& [name, value] : s.axes) value = 0.0f;
}

}  // namespace engine
