/*
 * Gives game code its view of the current runtime's TimeState; nothing here advances the clocks.
 * The state is looked up again on each use, so values follow whichever runtime is current. While
 * inFixedTimeStep is set, deltaTime, unscaledDeltaTime and time read the fixed-step fields
 * instead.
 */
#include "engine/core/Time.hpp"

#include "engine/core/Runtime.hpp"

namespace engine {

namespace {
TimeState& T() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixedTimeStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().inFixedTimeStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().inFixedTimeStep ? T().fixedTime : T().time); }
double Time::timeAsDouble() { return T().inFixedTimeStep ? T().fixedTime : T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return T().realtimeSinceStartup; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// The step stays at least 0.0001, so 0 and negative values become 0.0001; NaN does too, because
// its comparison is false.
void Time::set_fixedDeltaTime(float v) { T().fixedDeltaTime = v > 0.0001f ? v : 0.0001f; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::set_maximumDeltaTime(float v) { T().maximumDeltaTime = v; }
float Time::timeScale() { return T().timeScale; }
void Time::set_timeScale(float v) { T().timeScale = v < 0.0f ? 0.0f : v; }
int Time::frameCount() { return T().frameCount; }
// Subtracts in double before narrowing, which keeps small differences exact late in a long
// session.
float Time::timeSinceLevelLoad() { return static_cast<float>(T().time - T().levelLoadTime); }
bool Time::inFixedTimeStep() { return T().inFixedTimeStep; }

}  // namespace engine
