// The shop popup: opening from the wallet, the close control's real-time wait, the slowdown during
// play through the time-scale owner, review mode; and a pack bought through the built shop.
#include "ui/framework/PopupIAP.hpp"

#include <gtest/gtest.h>

#include "content/interface/AppInterface.hpp"
#include "data/CurrencyManager.hpp"
#include "data/UserData.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/TimeScaleOwner.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/data/HubFixture.hpp"
#include "ui/framework/PopupSlowdown.hpp"
#include "ui/framework/UIAnim.hpp"

namespace tarmac::test {
namespace {

using engine::Time;
using engine::ui::UiDriver;

// Runs the built interface together with a loaded data hub, since the shop needs the wallet, the
// prices and the save.
class PopupIAPTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // The screen size is set before the interface is built, so the layout is made for it.
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    AppInterface::Build();
    LoadedHub();
    anim = PopupIAP::instance()->anim.get();
  }
  // Walks the states in their order up to Play, so that listeners see each change on the way.
  static void EnterPlay() {
    GameStateManager::Main();
    GameStateManager::Init();
    GameStateManager::Ready();
    GameStateManager::Play();
  }
  bool CloseShown() const { return PopupIAP::instance()->buttonClose->gameObject()->activeSelf(); }
  void Settle() { Step(60); }

  UIAnim* anim = nullptr;
};

TEST_F(PopupIAPTest, TheCloseControlComesBackThreeRealSecondsAfterTheShowAlsoWhileSlowed) {
  EnterPlay();
  PopupIAP::Show();
  Step();
  EXPECT_FALSE(CloseShown());
  EXPECT_FLOAT_EQ(Time::timeScale(), PopupSlowdown::kSlowTimeScale);
  Step(30);  // the show is over
  ASSERT_EQ(anim->status(), UIAnimStatus::IsShow);
  // 2.5 s after the show is over the three seconds are not up; one more second makes 3.5. A wait
  // counted in slowed game time would take longer than that.
  runtime->RunFor(2.5f);
  EXPECT_FALSE(CloseShown());
  runtime->RunFor(1.0f);
  EXPECT_TRUE(CloseShown());
  // The return of the close control does not end the slowdown; that is left to the hide.
  EXPECT_FLOAT_EQ(Time::timeScale(), PopupSlowdown::kSlowTimeScale);
}

TEST_F(PopupIAPTest, ClosingDuringPlayBringsFullSpeedBackOverTwoAndAHalfSecondsWithNoRequestLeft) {
  EnterPlay();
  PopupIAP::Show();
  Settle();
  PopupIAP::Hide();
  // Measured in game time, the clock the ramp moves by. In real time the way back takes longer,
  // because the game is still slow at its start.
  const float hidden = Time::time();
  float lowest = 1.0f;
  // An empty holder list marks the end of the ramp. The ten-second limit ends the loop if a
  // request is kept, and the checks below then fail.
  while (!engine::TimeScaleOwner::Holders().empty() && Time::time() - hidden < 10.0f) {
    Step();
    // Samples count once the hide is complete, the moment at which a second slowdown request would
    // show as a dip.
    if (anim->status() == UIAnimStatus::IsHide) lowest = std::min(lowest, Time::timeScale());
  }
  EXPECT_GT(lowest, PopupSlowdown::kSlowTimeScale) << "the end of the hide does not drop the scale again";
  EXPECT_NEAR(Time::time() - hidden, PopupSlowdown::kRampSeconds, 0.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(engine::TimeScaleOwner::Holders().empty());
}

TEST_F(PopupIAPTest, OutsidePlayItLeavesTheGameAtFullSpeed) {
  PopupIAP::Show();
  Settle();
  EXPECT_EQ(anim->status(), UIAnimStatus::IsShow);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PopupIAPTest, InReviewModeTheShopNeverOpens) {
  // A configured version one below the running build puts the game in review mode.
  DataManager::GameConfig()->set_bundleVersion(kBuild - 1);
  PopupIAP::Show();
  Settle();
  EXPECT_EQ(anim->status(), UIAnimStatus::IsHide);
}

TEST_F(PopupIAPTest, TheWalletOpensTheShopAndAPackIsBoughtFromIt) {
  CurrencyManager* wallet = engine::GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
  // The button is assigned before the wallet's first frame, so the wallet can connect to it then.
  wallet->softButton = engine::GameObject::Create("Soft")->AddComponent<engine::ui::Button>();
  Step();
  wallet->softButton->Press();
  Settle();
  ASSERT_EQ(anim->status(), UIAnimStatus::IsShow);
  const std::string pack = std::string("PopupIAP/") + AppInterface::kCashPack;
  EXPECT_EQ(UiDriver::ReadText(pack + "/Title"), "5000 CASH");
  EXPECT_EQ(UiDriver::ReadText(pack + "/Price"), "$1.99");
  // Read before the purchase, so the check does not depend on the balance a new player starts
  // with.
  const int soft = DataManager::UserData()->totalSoftCurrency();
  UiDriver::Click(pack);
  Step(2);
  EXPECT_EQ(DataManager::UserData()->totalSoftCurrency(), soft + 5000);
  // The save is read back as well as the live data: the pack must be stored within these two
  // frames and not at some later save.
  EXPECT_EQ(ReadSave()->userData.totalSoftCurrency(), soft + 5000);
}

}  // namespace
}  // namespace tarmac::test
