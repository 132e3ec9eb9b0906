#pragma once
// The default game played from its first scene, frame by frame, as a player plays it: the boot into
// free roam, frames that decline the timed mission offers of a player who stays in free roam, and
// the stored profile of a player who bought the ad removal.
#include <gtest/gtest.h>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "content/DefaultContent.hpp"
#include "content/scenes/SplashScene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/scene/SceneManager.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/GameplayController.hpp"
#include "tests/data/HubFixture.hpp"
#include "ui/missions/UIRequestMission.hpp"

namespace tarmac::test {

class DefaultGame : public HubTest {
 protected:
  static constexpr int kBootFrames = 60 * 60;  // the first scene to free roam

  void SetUp() override {
    HubTest::SetUp();
    RegisterDefaultContent();
  }

  // Loads the first scene and plays until free roam runs, then half a second more for the car to
  // settle; `car` is the player's car, under the player's control.
  void BootIntoFreeRoam() {
    engine::SceneManager::LoadScene(SplashScene::kBuildIndex);
    ASSERT_TRUE(FramesUntil(kBootFrames, [] { return InFreeRoam(); })) << "free roam never began";
    Frames(30);
    car = Player::playerController();
    ASSERT_TRUE(car);
    ASSERT_EQ(car->state(), PlayerControllerBase::PlayerState::Run);
  }

  static bool InFreeRoam() {
    return GameStateManager::CurrentState() == GameState::Play &&
           GameplayController::state() == GameplayController::State::FreeRun;
  }

  // A player who bought the ad removal, stored for the first scene to load: no interstitial stops
  // the game clock after a declined offer.
  static void WriteAdFreeSave() {
    GameData saved;
    saved.userData.set_versionCurrent(SplashScene::kBundleVersion);
    saved.userData.set_isRemovedAds(true);
    WriteSave(saved);
  }

  // One frame; with `declineOffers` a mission offer showing is declined.
  void Frame() {
    Step();
    if (declineOffers && UIRequestMission::isShow())
      if (UIRequestMission* offer = UIRequestMission::instance()) offer->DecilineQuest();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // Plays frames until `done` holds, at most `frames` of them; false when it never did.
  template <class Done>
  bool FramesUntil(int frames, Done done) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // The car at the head of a street, standing, facing `yaw`.
  void StandAt(engine::Vector3 at, float yaw) {
    car->SetPosition(at, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    Frames(30);
  }

  bool declineOffers = false;  // a player who stays in free roam
  PlayerControllerBase* car = nullptr;
};

}  // namespace tarmac::test
