#pragma once
// Frame time as the game reads it. Scaled values stop at time scale 0; unscaled and real time do not.
// Inside FixedUpdate, deltaTime is the fixed step and time is the fixed-step clock.
namespace engine {

struct TimeState {
  double time = 0.0;            // scaled, seconds
  double fixedTime = 0.0;       // scaled, advanced by each fixed step
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double levelLoadTime = 0.0;   // `time` when the last scene finished loading
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  int frameCount = 0;
  bool inFixedTimeStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static double timeAsDouble();
  static double realtimeSinceStartupAsDouble();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float v);
  static float fixedTime();
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float v);
  static float timeScale();
  static void set_timeScale(float v);
  static int frameCount();
  static float timeSinceLevelLoad();
  static bool inFixedTimeStep();
};

}  // namespace engine
