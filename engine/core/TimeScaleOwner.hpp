#pragma once
// The one owner of the global time scale. Every part of the game that wants the game slowed or
// stopped takes a request and keeps it until it alone releases it; the scale is computed from the
// requests alive: 0 while any pause is held, otherwise the lowest slow-motion scale held, and 1 with
// none. A request released twice, or after its runtime has ended, does nothing, so no writer can undo
// another's pause or leave the game slowed once it has let go.
//
//   slow_ = engine::TimeScaleOwner::Slow("PopupIAP", 0.25f);   // held by the popup
//   slow_.Set(0.6f);                                            // a ramp moves its own request only
//   slow_.Release();                                            // or let the request go out of scope
//
// Game code never writes Time::set_timeScale itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class TimeScaleRequest {
 public:
  TimeScaleRequest() = default;  // holds nothing
  TimeScaleRequest(TimeScaleRequest&& other) noexcept;
  TimeScaleRequest& operator=(TimeScaleRequest&& other) noexcept;
  TimeScaleRequest(const TimeScaleRequest&) = delete;
  TimeScaleRequest& operator=(const TimeScaleRequest&) = delete;
  ~TimeScaleRequest();

  // True from the take until the release (and false once its runtime has ended).
  bool held() const;
  // A slow request's scale; 0 for a pause, 1 once released.
  float scale() const;
  // A slow request's scale, clamped to 0..1; ignored by a pause and once released.
  void Set(float scale);
  void Release();
  // A getter and a setter for a tween that moves this request's scale: once the request is released
  // or gone the getter reads 1 and the setter does nothing, so a tween that outlives its owner
  // cannot write.
  std::function<float()> Reader() const;
  std::function<void(float)> Writer() const;

 private:
  friend class TimeScaleOwner;
  explicit TimeScaleRequest(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class TimeScaleOwner {
 public:
  // A pause: the scale is 0 while it is held, whatever else is held.
  [[nodiscard]] static TimeScaleRequest Pause(std::string holder);
  // A slow motion at `scale` (clamped to 0..1); the lowest one held wins.
  [[nodiscard]] static TimeScaleRequest Slow(std::string holder, float scale);

  // The holders of the live requests, in the order taken (for checks and diagnosis).
  static std::vector<std::string> Holders();

 private:
  static TimeScaleRequest Take(std::string holder, bool pause, float scale);
};

}  // namespace engine
