// The speed camera's flash: white at once, clear after half a second of real time (also in slow
// motion or pause), then the continuation and the flash hidden; a second flash ends the first.
#include "ui/widgets/UISpeedCamera.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

class SpeedCameraTest : public EngineTest {
 protected:
  // Wires the image while the object is off, then activates it and runs one frame, after which the
  // flash is hidden and waits for the static Splash call.
  SpeedCameraTest() {
    auto* go = engine::GameObject::CreateWith<engine::ui::RectTransform>("SpeedCamera");
    go->SetActive(false);
    image = engine::GameObject::CreateWith<engine::ui::RectTransform>("Splash", go->transform())
                ->AddComponent<engine::ui::Image>();
    go->AddComponent<UISpeedCamera>()->splast = image;
    go->SetActive(true);
    flash = go;
    Step();
  }
  engine::GameObject* flash = nullptr;
  engine::ui::Image* image = nullptr;
  std::vector<std::string> calls;
};

TEST_F(SpeedCameraTest, FadesOverHalfASecondOfRealTimeThenCallsBackAndHides) {
  EXPECT_FALSE(flash->activeSelf());
  // With game time stopped, a fade that used scaled time would stay white and never reach its
  // continuation.
  engine::Time::set_timeScale(0.0f);
  UISpeedCamera::Splash([this] { calls.push_back("hidden"); });
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(image->color(), engine::Color::white());
  // These steps end inside the fade, so the alpha must lie strictly between 1 and 0 and the
  // continuation must not have run.
  Step(15);
  EXPECT_TRUE(calls.empty());
  EXPECT_GT(image->color().a, 0.0f);
  EXPECT_LT(image->color().a, 1.0f);
  // 15 + 16 = 31 steps in total, enough to pass the half second.
  Step(16);
  EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
  EXPECT_EQ(image->color(), engine::Color::clear());
  EXPECT_FALSE(flash->activeSelf());
}

TEST_F(SpeedCameraTest, ASecondFlashEndsTheFirstWithItsContinuation) {
  UISpeedCamera::Splash([this] { calls.push_back("first"); });
  Step(10);
  // The first continuation runs inside this call, before it returns: no step lies between here and
  // the check. The flash then starts again from white with its full duration.
  UISpeedCamera::Splash([this] { calls.push_back("second"); });
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(image->color(), engine::Color::white());
  Step(31);
  // "first" appears once, so the interrupted fade does not call back a second time when the new
  // one ends.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

// A fixture without a UISpeedCamera, so the static call finds no widget to show.
class NoSpeedCameraTest : public EngineTest {};

TEST_F(NoSpeedCameraTest, AFlashWithoutTheWidgetDoesNothing) {
  bool called = false;
  // The continuation is dropped, not run at once, so a caller cannot count on it when the scene
  // has no flash.
  UISpeedCamera::Splash([&called] { called = true; });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace tarmac::test
