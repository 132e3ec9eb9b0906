#pragma once
// What the traffic did over a long free-roam run, tallied once a second: cars that came out and went
// back, the most out at once, car-seconds standing at a red light or behind another car, and the
// faults (a car off the road, fallen or on its side; a car standing past the stuck rule).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "traffic/TrafficCar.hpp"
#include "traffic/TrafficSystem.hpp"

namespace tarmac::test {

class TrafficTally {
 public:
  int spawned = 0, recycled = 0, maxActive = 0, redLightStops = 0, stopsBehind = 0, offRoad = 0, stuck = 0;

  // One sample at `second` of the run; `isOffRoad` tells a car's position off the streets.
  void Sample(const Urbix::TrafficSystem& system, float second, const std::function<bool(engine::Vector3)>& isOffRoad) {
    using Urbix::TrafficCar;
    std::set<const TrafficCar*> now;
    for (const auto& ref : system.cars) {
      const TrafficCar* car = ref.get();
      if (!car) continue;
      now.insert(car);
      if (!active_.contains(car)) {
        ++spawned;
        standingSince_.erase(car);
      }
      const engine::Vector3 p = car->transform()->position();
      if (isOffRoad(p) || p.y < -1.0f || car->transform()->up().y < 0.5f) ++offRoad;
      if (car->speed < 2.0f) {
        standingSince_.try_emplace(car, second);
        if (second - standingSince_[car] > TrafficCar::kStuckSeconds + 2.0f) ++stuck;
        const TrafficCar* ahead = car->behind ? car->behind->gameObject()->GetComponent<TrafficCar>() : nullptr;
        if (car->status == TrafficCar::StatusCar::stoppedAtTrafficLights && !ahead) ++redLightStops;
        if (ahead) ++stopsBehind;
      } else {
        standingSince_.erase(car);
      }
    }
    for (const TrafficCar* car : active_) recycled += now.contains(car) ? 0 : 1;
    active_ = std::move(now);
    maxActive = std::max(maxActive, static_cast<int>(active_.size()));
  }

  // `seconds` of free roam in frames of `step`: `frame(t)` moves the player and steps one frame, and
  // the tally is logged under `title`.
  static TrafficTally Run(const Urbix::TrafficSystem& system, int seconds, float step,
                          const std::function<void(float)>& frame, const std::function<bool(engine::Vector3)>& isOffRoad,
                          const std::string& title) {
    TrafficTally tally;
    const int perSecond = static_cast<int>(1.0f / step + 0.5f);
    for (int second = 0; second < seconds; ++second) {
      for (int f = 0; f < perSecond; ++f) frame(float(second) + float(f) * step);
      tally.Sample(system, float(second), isOffRoad);
    }
    std::cout << "[" << title << ", " << seconds << " s, limit " << system.maxVehiclesWithPlayer() << "] " << tally
              << std::endl;
    return tally;
  }

  // The traffic filled its limit, came and went, stopped at red lights and behind other cars, and
  // never left the road nor stood stuck past its rule.
  void ExpectKeptToTheRules(int limit) const {
    EXPECT_EQ(maxActive, limit);
    EXPECT_GT(spawned, limit);
    EXPECT_GT(recycled, 0);
    EXPECT_GT(redLightStops, 0);
    EXPECT_GT(stopsBehind, 0);
    EXPECT_EQ(offRoad, 0);
    EXPECT_EQ(stuck, 0);
  }

  friend std::ostream& operator<<(std::ostream& out, const TrafficTally& t) {
    return out << "spawned " << t.spawned << ", recycled " << t.recycled << ", most active " << t.maxActive
               << ", car-seconds at a red light " << t.redLightStops << ", behind another car " << t.stopsBehind
               << ", off the road " << t.offRoad << ", stuck past 50 s " << t.stuck;
  }

 private:
  std::set<const Urbix::TrafficCar*> active_;
  std::map<const Urbix::TrafficCar*, float> standingSince_;
};

}  // namespace tarmac::test
