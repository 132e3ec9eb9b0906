// The default game's opponent identities: every nickname of the content draws with a flag, and the
// player's own identity wears the flag of its country.
#include <gtest/gtest.h>

#include "cars/FakePlayerDataManager.hpp"
#include "content/FakePlayerContent.hpp"
#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "tests/data/HubFixture.hpp"

namespace tarmac::test {
namespace {

class FakePlayerContentTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    FakePlayerContent::Register();
  }
};

TEST_F(FakePlayerContentTest, EveryNicknameDrawsWithItsFlag) {
  const std::size_t nicknames = FakePlayerDataManager::NameDatas().size() - FakePlayerDataManager::kGeneratedNames;
  ASSERT_GE(nicknames, 10u);
  for (const FakePlayerData& entry : FakePlayerDataManager::NameDatas()) {
    if (entry.countryCode.empty()) continue;
    const engine::Sprite* flag = FakePlayerDataManager::GetFlagCountry(entry.countryCode);
    ASSERT_NE(flag, nullptr) << entry.name;
    EXPECT_EQ(flag->name(), entry.countryCode) << entry.name << " has a flag of its own";
  }
  // The racing manager's largest field: seven opponents.
  const std::vector<FakePlayerBase>& opponents = FakePlayerDataManager::GetFakePlayerList(7);
  ASSERT_EQ(opponents.size(), 7u);
  for (const FakePlayerBase& opponent : opponents) EXPECT_TRUE(opponent.avatar) << opponent.name;
  EXPECT_TRUE(log->messages(engine::LogType::Error).empty());
}

TEST_F(FakePlayerContentTest, ThePlayersIdentityWearsItsCountrysFlag) {
  LoadedHub();
  DataManager::UserData()->countryCode = "jp";
  const FakePlayerBase* me = DataManager::FakeInfo();
  ASSERT_NE(me, nullptr);
  ASSERT_TRUE(me->avatar);
  EXPECT_EQ(me->avatar->name(), "jp");
}

}  // namespace
}  // namespace tarmac::test
