// The sliding banner: its three stages over the banner's time, on game time, and a new banner
// cutting off the running one.
#include "ui/hud/UIPerfectToast.hpp"

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// Drives the banner through its static Set, steps fixed frames and reads back the text, horizontal
// position and alpha of the label. The constructor puts the label and the banner on one object, so
// moving or fading the banner shows directly in x() and alpha(). The destructor resets the runtime
// before the base fixture is torn down.
class PerfectToastTest : public EngineTest {
 protected:
  PerfectToastTest() {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("PerfectToast");
    label = go->AddComponent<engine::ui::Text>();
    go->AddComponent<UIPerfectToast>();
  }
  ~PerfectToastTest() override { runtime.reset(); }

  float x() const { return label->transform()->localPosition().x; }
  float alpha() const { return label->color().a; }
  // Frames of 1/64 s, which add up to the banner's stage times exactly.
  void Play(float seconds) { Step(static_cast<int>(seconds * 64.0f + 0.5f), 1.0f / 64.0f); }

  engine::ui::Text* label = nullptr;
};

TEST_F(PerfectToastTest, SlidesInDriftsAndLeavesOverItsTime) {
  EXPECT_EQ(alpha(), 0.0f);
  UIPerfectToast::Set("FINAL LAP", 3.0f);
  EXPECT_EQ(label->text(), "FINAL LAP");
  EXPECT_EQ(x(), 500.0f);
  // The entry takes an eighth of the banner's time: 3 s / 8 = 0.375 s, or 24 frames. The drift
  // takes the next six eighths and the exit the last one.
  Play(0.375f);  // in
  EXPECT_NEAR(x(), 50.0f, 0.01f);
  EXPECT_NEAR(alpha(), 1.0f, 0.01f);
  Play(2.25f);  // the drift
  EXPECT_NEAR(x(), -50.0f, 0.01f);
  EXPECT_NEAR(alpha(), 1.0f, 0.01f);
  Play(0.375f);  // out
  EXPECT_NEAR(x(), -500.0f, 0.01f);
  EXPECT_NEAR(alpha(), 0.0f, 0.01f);
}

TEST_F(PerfectToastTest, PlaysOnGameTime) {
  engine::Time::set_timeScale(0.5f);
  UIPerfectToast::Set("LAP 2", 3.0f);
  Play(0.375f);
  // At half speed these frames are worth 0.1875 s of game time, only half of the entry, so the
  // banner must still be on its way to 50.
  EXPECT_GT(x(), 60.0f);
  Play(0.375f);
  EXPECT_NEAR(x(), 50.0f, 0.01f);
}

TEST_F(PerfectToastTest, ANewBannerCutsTheRunningOneOff) {
  UIPerfectToast::Set("LAP 2", 3.0f);
  Play(1.0f);
  UIPerfectToast::Set("FINAL LAP", 2.0f);
  EXPECT_EQ(label->text(), "FINAL LAP");
  EXPECT_EQ(x(), 500.0f);
  EXPECT_EQ(alpha(), 0.0f);
  // An eighth of the new 2 s is 0.25 s. With the old banner's 3 s still in force the entry would
  // not be over yet.
  Play(0.25f);
  EXPECT_NEAR(x(), 50.0f, 0.01f);
  Play(1.75f);
  EXPECT_NEAR(x(), -500.0f, 0.01f);
}

TEST_F(PerfectToastTest, WithoutABannerNothingHappens) {
  // Destroyed at once rather than at the end of a frame, so Set already runs without an instance.
  // The label dangles from here on and must not be read.
  engine::DestroyImmediate(label->gameObject());
  UIPerfectToast::Set("LAP 2", 3.0f);
  EXPECT_EQ(UIPerfectToast::instance(), nullptr);
}

}  // namespace
}  // namespace tarmac::test
