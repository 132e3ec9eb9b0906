// The race start countdown: "GO" after the delay of game time, with only the last sign shown, the
// animator's "GO" trigger and the sound.
#include "ui/widgets/UICountdown.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

class CountdownTest : public EngineTest {
 protected:
  // Builds the countdown with its animator and four signs below it, wired while the root is
  // inactive. The signs are children of the animator's object, so hiding that one object hides
  // them all.
  CountdownTest() {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("Countdown");
    go->SetActive(false);
    countdown = go->AddComponent<UICountdown>();
    animator = engine::GameObject::CreateWith<engine::ui::RectTransform>("CountDown", go->transform())
                   ->AddComponent<engine::Animator>();
    animator->AddState("Idle");
    animator->AddState("Go");
    animator->AddTransition("", "Go", "GO");
    countdown->animationCountDown = animator;
    // Order matters: the last entry is the sign that stays visible at "GO".
    for (const char* name : {"Sign3", "Sign2", "Sign1", "SignGo"})
      countdown->UIGo.emplace_back(engine::GameObject::CreateWith<engine::ui::RectTransform>(name, animator->transform()));
    countdown->GOSound = &clip;
    go->SetActive(true);
    // One frame runs before a test begins, so the countdown has started and hidden its animator by
    // then.
    Step();
  }

  engine::AudioClip clip{"go", 1.0f};
  UICountdown* countdown = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(CountdownTest, ShowsGoAfterTheDelayOfGameTime) {
  EXPECT_FALSE(animator->gameObject()->activeSelf());
  engine::Time::set_timeScale(0.5f);
  UICountdown::SetGo(2.5f);
  // 299 frames of 1/60 s are 4.983 s of real time, which at half speed is 2.49 s, just short of
  // the 2.5 s delay. Two more frames make 301, or 2.508 s. A countdown on real time would already
  // have fired here.
  Step(299, 1.0f / 60.0f);  // 2.49 s of game time
  EXPECT_FALSE(animator->gameObject()->activeSelf());
  Step(2, 1.0f / 60.0f);
  ASSERT_TRUE(animator->gameObject()->activeSelf());
  // With four signs the condition holds only for i = 3, so the first three must be off.
  for (std::size_t i = 0; i < countdown->UIGo.size(); ++i)
    EXPECT_EQ(countdown->UIGo[i]->activeSelf(), i + 1 == countdown->UIGo.size()) << i;
  ASSERT_FALSE(animator->triggerLog().empty());
  EXPECT_EQ(animator->triggerLog().back(), "GO");
  // The clip plays from an object of its own, found by a name that ends in the clip's name.
  const engine::GameObject* sound = engine::GameObject::Find("TempAudio - go");
  ASSERT_TRUE(sound);
  const auto* source = sound->GetComponent<engine::AudioSource>();
  EXPECT_EQ(source->maxDistance(), 500.0f);
  EXPECT_EQ(source->minDistance(), 1.0f);
}

}  // namespace
}  // namespace tarmac::test
