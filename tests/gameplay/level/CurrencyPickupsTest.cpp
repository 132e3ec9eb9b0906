// The currency modifiers: the per-play earned counters, and the soft pickup's payment and the
// running total of its toast, which starts again once the toast has hidden.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/CurrencyManager.hpp"
#include "engine/core/GameObject.hpp"
#include "framework/Wiring.hpp"
#include "gameplay/level/AddCurrency.hpp"
#include "gameplay/level/InteractCurrency.hpp"
#include "gameplay/level/PickupToast.hpp"
#include "tests/gameplay/level/LevelFixture.hpp"

namespace tarmac::test {
namespace {

// The toast as the test sees it: the values shown, and whether it is still up.
struct FakeToast : PickupToast {
  std::vector<float> shown;
  bool up = false;
  void UpdateToastValue(const std::string& id, engine::Sprite*, const std::string& prefix, float value,
                        const std::string& format) override {
    EXPECT_EQ(id, "currency");
    EXPECT_EQ(prefix, "");
    EXPECT_EQ(format, "F0");
    shown.push_back(value);
    up = true;
  }
  bool IsShowing(const std::string&) const override { return up; }
};

// Tests measure payment as a change from the soft balance noted in SetUp, because that balance
// lives in the static CurrencyManager and need not start at zero. Most of them call Contact
// directly, so no frames have to run between a pickup and its toast.
class CurrencyPickupsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    auto fake = std::make_unique<FakeToast>();
    // The raw pointer is taken before the move below gives the toast to the Wiring, which owns it
    // from then on.
    toast = fake.get();
    Wiring<PickupToast>::Wire(std::move(fake));
    soft = CurrencyManager::TotalSoft();
  }
  static InteractCurrency* Pickup(int value = 50, CurrencyType type = CurrencyType::Soft) {
    auto* pickup = Volume({5.0f, 1.0f, 40.0f}, {4.0f, 2.0f, 2.0f})->AddComponent<InteractCurrency>();
    pickup->value = value;
    pickup->type = type;
    return pickup;
  }
  std::int32_t Paid() const { return CurrencyManager::TotalSoft() - soft; }

  FakeToast* toast = nullptr;
  std::int32_t soft = 0;
};

TEST_F(CurrencyPickupsTest, AddCurrencyRaisesOnlyThePerPlayCountersOfSoftAndHard) {
  struct Case {
    CurrencyType type;
    int value;
    int soft, hard;  // earned after
  };
  // An amount of zero or -3 leaves both counters where they were, so a negative value cannot take
  // back what was earned. VIP has no counter here and must not leak into the other two.
  const Case cases[] = {
      {CurrencyType::Soft, 5, 5, 0}, {CurrencyType::Hard, 5, 0, 5}, {CurrencyType::VIP, 5, 0, 0},
      {CurrencyType::Soft, 0, 0, 0}, {CurrencyType::Hard, -3, 0, 0},
  };
  auto* add = engine::GameObject::Create("Add")->AddComponent<AddCurrency>();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.value));
    // The counters carry over from one case to the next on the same component, so each case
    // compares differences instead of totals.
    const std::int32_t soft0 = CurrencyManager::SoftEarned(), hard0 = CurrencyManager::HardEarned();
    const std::int32_t hardBalance = CurrencyManager::TotalHard();
    add->type = c.type;
    add->value = c.value;
    add->DoAdd();
    EXPECT_EQ(CurrencyManager::SoftEarned() - soft0, c.soft);
    EXPECT_EQ(CurrencyManager::HardEarned() - hard0, c.hard);
    EXPECT_EQ(CurrencyManager::TotalHard(), hardBalance) << "the balance does not change";
    EXPECT_EQ(Paid(), 0);
  }
}

TEST_F(CurrencyPickupsTest, TwoPickupsWhileTheToastIsUpShowTheirTotalAndPayEachOnce) {
  InteractCurrency* first = Pickup();
  InteractCurrency* second = Pickup();
  ASSERT_TRUE(first->Contact(player));
  EXPECT_EQ(Paid(), 50);
  ASSERT_TRUE(second->Contact(player));
  EXPECT_EQ(Paid(), 100);
  // The second value is the sum 50 + 50, while the balance rose by 50 at each contact. Display and
  // payment are therefore separate figures.
  EXPECT_EQ(toast->shown, (std::vector<float>{50.0f, 100.0f}));
  toast->up = false;  // the toast hides
  Pickup()->Contact(player);
  EXPECT_EQ(toast->shown.back(), 50.0f) << "a new toast counts afresh";
  // The running total is read through the class, not a pickup. It restarted at 50 even though 150
  // has been paid since SetUp.
  EXPECT_EQ(InteractCurrency::cacheMoney(), 50);
}

TEST_F(CurrencyPickupsTest, TheTotalStartsAfreshAfterTheToastHidEvenWhenEveryPickupThatShowedItIsGone) {
  InteractCurrency* gone = Pickup();
  gone->Contact(player);
  engine::Destroy(gone->gameObject());
  Step();
  // The fake toast is still up, so this pickup adds to the 50 left by the destroyed one and shows
  // 100. The total must not live in, or depend on, the pickup that began it.
  Pickup()->Contact(player);
  toast->up = false;
  Pickup()->Contact(player);
  EXPECT_EQ(toast->shown, (std::vector<float>{50.0f, 100.0f, 50.0f}));
}

// The two refusals are tried separately: soft currency touched by a bot, then hard currency
// touched by the player. Neither may pay, show a toast or add to the running total.
TEST_F(CurrencyPickupsTest, OnlyThePlayersCarCollectsOnlySoftCurrency) {
  PlayerControllerBase* bot = Bot();
  Pickup()->Contact(bot);
  Pickup(50, CurrencyType::Hard)->Contact(player);
  EXPECT_EQ(Paid(), 0);
  EXPECT_TRUE(toast->shown.empty());
  EXPECT_EQ(InteractCurrency::cacheMoney(), 0);
}

TEST_F(CurrencyPickupsTest, ThePlayersCarDrivingThroughAPickupIsPaidOnceWhenItSwitchesOff) {
  InteractCurrency* pickup = Pickup();
  pickup->contactTarget = ContactObject::ContactTarget::Player;
  pickup->disableWhenContact = true;
  player->SetControlSetting(CarControlSetting::Full, false);
  player->Run();
  // The volume reaches from z 39 to z 41, so at 50 the car's root is well past it and later
  // contacts from the same pass would have shown up as a second payment.
  ASSERT_TRUE(DriveUntil([this] { return PlayerZ() > 50.0f; }));
  EXPECT_EQ(Paid(), 50);
  EXPECT_EQ(toast->shown, (std::vector<float>{50.0f}));
}

}  // namespace
}  // namespace tarmac::test
