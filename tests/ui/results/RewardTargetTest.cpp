// The reward panel's target: the interleaved offer list, the target rule over the stored id and
// cursor, the live owned flag, and the progress needed per claim.
#include "ui/results/RewardTarget.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.hpp"
#include "data/PaintDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "framework/GameSettings.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

class RewardTargetTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
    Catalogues(2, 2, 2);
  }

  // Unowned items "w0".., "v0".., "p0"..
  static void Catalogues(int wheels, int vehicles, int paints) {
    Fill(*DataManager::WheelDatas(), "w", wheels);
    Fill(*DataManager::VehicleDatas(), "v", vehicles);
    Fill(*DataManager::PaintDatas(), "p", paints);
  }
  template <class C>
  static void Fill(C& catalogue, const std::string& prefix, int count) {
    catalogue.list.clear();
    for (int i = 0; i < count; ++i) catalogue.list.emplace_back().id = prefix + std::to_string(i);
  }
  template <class C>
  static void Own(C& catalogue, const std::string& id) {
    for (auto& item : catalogue.list)
      if (item.id == id) item.isOwner = true;
  }
  static void OwnAll() {
    DataManager::WheelDatas()->UnlockAll();
    DataManager::VehicleDatas()->UnlockAll();
    DataManager::PaintDatas()->UnlockAll();
  }
  static std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const RewardBase& entry : RewardTarget::BuildList()) ids.push_back(entry.id);
    return ids;
  }

  RewardTarget target;
};

TEST_F(RewardTargetTest, TheListInterleavesTheKindsAndOffersEveryItemWhenAKindRunsOut) {
  struct Case {
    int wheels, vehicles, paints;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {2, 2, 2, {"w0", "p0", "v0", "w1", "v1", "p1"}},
      {3, 3, 1, {"w0", "p0", "v0", "w1", "v1", "w2", "v2"}},  // v2 lies past W + V + P steps
      {0, 1, 0, {"v0"}},
      {1, 0, 3, {"w0", "p0", "p1", "p2"}},
      {0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Catalogues(c.wheels, c.vehicles, c.paints);
    EXPECT_EQ(Ids(), c.expected) << c.wheels << c.vehicles << c.paints;
  }
  Catalogues(1, 1, 1);
  const std::vector<RewardBase> list = RewardTarget::BuildList();
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].index, static_cast<std::int32_t>(i));
}

TEST_F(RewardTargetTest, TheStoredTargetIsKeptUntilOwnedThenTheNextUnownedAfterTheCursorFollows) {
  EXPECT_EQ(target.reward()->id, "w0");
  EXPECT_EQ(GameSettings::Get(SettingsKeys::REWARD_ID), "w0");

  RewardTarget stored;
  GameSettings::Set(SettingsKeys::REWARD_ID, std::string_view("v1"));
  EXPECT_EQ(stored.reward()->id, "v1");

  // Bought in the garage meanwhile: the live catalogue decides.
  Own(*DataManager::VehicleDatas(), "v1");
  GameSettings::Set(SettingsKeys::LAST_CLAIM_INDEX, 1);
  RewardTarget fresh;
  EXPECT_EQ(fresh.reward()->id, "w1");  // the cursor moves on to 2; w1 is the first unowned above it
}

TEST_F(RewardTargetTest, AnOwnedTargetGivesWayWithTheCursorWrappingAndAllOwnedGivesTheDefault) {
  ASSERT_EQ(target.reward()->id, "w0");
  Own(*DataManager::WheelDatas(), "w0");  // the kept copy still reads unowned
  EXPECT_EQ(target.reward()->id, "p0");
  EXPECT_EQ(target.lastClaimIndex(), 0);

  target.set_lastClaimIndex(4);  // cursor 5 (p1): nothing above it, the search wraps to the first unowned
  Own(*DataManager::PaintDatas(), "p0");
  EXPECT_EQ(target.reward()->id, "v0");
  EXPECT_EQ(target.lastClaimIndex(), 5);

  OwnAll();
  const RewardBase* fallback = target.reward();
  EXPECT_EQ(fallback->id, RewardTarget::idDefault);
  EXPECT_EQ(fallback->price, 50);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::REWARD_ID), "default");
  const int cursor = target.lastClaimIndex();
  target.reward();
  EXPECT_EQ(target.lastClaimIndex(), (cursor + 1) % 6);
}

TEST_F(RewardTargetTest, TheNeedGrowsWithClaimsAndAVideoAddsAboutHalfOfIt) {
  struct Case {
    int claims, need, bonus;
  };
  for (const Case& c : {Case{0, 2, 1}, Case{1, 4, 2}, Case{2, 5, 3}, Case{9, 5, 3}}) {
    target.set_totalClaim(c.claims);
    EXPECT_EQ(target.collectToClaim(), c.need) << c.claims;
    EXPECT_EQ(target.bonusPerVideo(), c.bonus) << c.claims;
  }
}

}  // namespace
}  // namespace tarmac::test
