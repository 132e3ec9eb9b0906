// The audio listener's anchor: kept for the run, at the music service in the garage and in front
// of the main camera from Ready on, and never lost when the service or the camera is missing.
#include <gtest/gtest.h>

#include "cars/AudioListenerTarget.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "framework/GameStateManager.hpp"
#include "services/MusicManager.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

using engine::Vector3;

// Neither test takes a Step, so each state call must have moved the anchor by the time it returns.
class AudioListenerTargetTest : public EngineTest {
 protected:
  AudioListenerTargetTest() {
    engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    music = engine::GameObject::Create("MusicManager")->AddComponent<MusicManager>();
    music->transform()->set_position({5.0f, 0.0f, 0.0f});
    engine::GameObject* view = engine::GameObject::Create("Main Camera");
    view->set_tag("MainCamera");
    camera = view->AddComponent<engine::Camera>();
    // The camera is turned and tilted so that an offset in its own axes differs from the same
    // offset added in world axes.
    view->transform()->SetPositionAndRotation({0.0f, 2.0f, -6.0f}, engine::Quaternion::Euler(10.0f, 30.0f, 0.0f));
    engine::GameObject* listener = engine::GameObject::Create("AudioListener");
    listener->AddComponent<engine::AudioListener>();
    anchor = listener->AddComponent<AudioListenerTarget>();
  }

  engine::Transform* at() const { return anchor->transform(); }

  MusicManager* music = nullptr;
  engine::Camera* camera = nullptr;
  AudioListenerTarget* anchor = nullptr;
};

TEST_F(AudioListenerTargetTest, TheListenerSitsAtTheMusicInTheGarageAndInFrontOfTheCameraInPlay) {
  // Being in the persistent scene is checked before any state call, so it comes from adding the
  // component alone.
  EXPECT_EQ(anchor->gameObject()->scene(), runtime->persistentScene());

  GameStateManager::Main();
  EXPECT_EQ(at()->parent(), music->transform());
  EXPECT_EQ(at()->localPosition(), Vector3::zero());

  // Init must leave the anchor at the music; Ready is the call that moves it to the camera.
  GameStateManager::Init();
  EXPECT_EQ(at()->parent(), music->transform());
  GameStateManager::Ready();
  EXPECT_EQ(at()->parent(), camera->transform());
  EXPECT_EQ(at()->localPosition(), Vector3(0.0f, 1.0f, 3.0f));
  EXPECT_EQ(at()->position(), camera->transform()->TransformPoint({0.0f, 1.0f, 3.0f}));
  GameStateManager::Play();
  GameStateManager::Complete();
  EXPECT_EQ(at()->parent(), camera->transform());

  GameStateManager::Main();
  EXPECT_EQ(at()->parent(), music->transform());
  EXPECT_EQ(at()->position(), music->transform()->position());
  // A changed offset takes effect at the next Ready, so the value must not be cached when the
  // anchor is created.
  anchor->distance = {0.0f, 0.5f, 8.0f};
  GameStateManager::Ready();
  EXPECT_EQ(at()->localPosition(), Vector3(0.0f, 0.5f, 8.0f));
}

TEST_F(AudioListenerTargetTest, WithoutTheMusicOrTheCameraTheListenerStaysInTheRun) {
  GameStateManager::Ready();
  // Ready has just put the anchor under the camera. Under the music service it would be destroyed
  // together with its parent.
  engine::DestroyImmediate(music->gameObject());
  GameStateManager::Main();
  EXPECT_EQ(at()->parent(), nullptr);
  // Leaving the camera must bring the listener back to the run-long scene, or it would go away
  // with the camera's scene.
  EXPECT_EQ(anchor->gameObject()->scene(), runtime->persistentScene());
  EXPECT_EQ(at()->position(), Vector3::zero());
  EXPECT_TRUE(log->Contains("AudioListenerTarget: no music service; the listener waits at the top of the run-long objects"));

  // The anchor has no parent now, so it outlives the camera and the next Ready can be checked.
  engine::DestroyImmediate(camera->gameObject());
  GameStateManager::Ready();
  EXPECT_EQ(at()->parent(), nullptr);
  EXPECT_TRUE(log->Contains("AudioListenerTarget: no main camera to follow; the listener stays where it is"));
}

}  // namespace
}  // namespace tarmac::test
