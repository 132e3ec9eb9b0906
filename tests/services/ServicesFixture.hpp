#pragma once
// A fresh world for services tests: the engine fixture and the analytics stand-in's worker drained at
// every frame start (after the stand-in has answered), so a worker-thread answer is visible to the
// frame's routines deterministically.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "sdk/AnalyticsService.hpp"
#include "sdk/ServiceWorker.hpp"
#include "services/FirebaseManager.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {

class RoutineHost : public engine::MonoBehaviour {};

class ServicesTest : public EngineTest {
 protected:
  ServicesTest() {
    runtime->AddSystem(engine::FramePhase::FrameStart, 0, [] { sdk::ServiceWorker::Current().WaitIdle(); });
  }

  static sdk::AnalyticsService& service() { return sdk::AnalyticsService::Current(); }

  static FirebaseManager* CreateGateway() {
    return engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
  }

  // Runs the readiness sequence on a host of its own (so the gateway may go away meanwhile);
  // `readinessDone` turns true when the routine has ended.
  void StartReadiness(sdk::RemoteDefaults defaults = {{"rewardByAd", std::int32_t{500}}}, float timeOut = 2.5f) {
    auto* host = engine::GameObject::Create("ReadinessHost")->AddComponent<RoutineHost>();
    readinessDone = false;
    host->StartCoroutine(Track(FirebaseManager::DoCheckStatus(std::move(defaults), timeOut), &readinessDone));
  }

  // A gateway whose readiness sequence has completed against a healthy service.
  FirebaseManager* ReadyGateway() {
    FirebaseManager* gateway = CreateGateway();
    StartReadiness();
    Step(3);
    EXPECT_TRUE(readinessDone);
    EXPECT_EQ(FirebaseManager::AnalyticStatus(), FirebaseStatus::Initialized);
    log->Clear();
    return gateway;
  }

  bool readinessDone = false;

 private:
  static engine::Routine Track(engine::Routine routine, bool* done) {
    co_await std::move(routine);
    *done = true;
  }
};

}  // namespace tarmac::test
