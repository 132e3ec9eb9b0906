// The settings keys: the table is consistent, composed keys are spelt as stored files hold them,
// and GameSettings reads each key with its own kind and absent value.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/storage/PlayerPrefs.hpp"
#include "framework/GameSettings.hpp"
#include "framework/SettingsKeys.hpp"
#include "tests/support/EngineFixture.hpp"

namespace tarmac::test {
namespace {

// Checks the settings keys at two levels. The plain tests look at the names and absent values that
// SettingsKeys builds; the fixture tests pass keys through GameSettings into the preference store
// and read them back. Fixed and composed keys share the store's one set of names, so the tests
// also hold the two groups apart. Names are spelt out in full because a changed spelling would
// leave values stored under the old name unread.
TEST(SettingsKeys, FixedKeysAreDistinctAndNoneStartsLikeAComposedKey) {
  std::set<std::string_view> seen;
  for (const SettingsKeys::FixedSettingKey& key : SettingsKeys::kFixed) {
    EXPECT_TRUE(seen.insert(key.name).second) << key.name;
    EXPECT_FALSE(SettingsKeys::IsClearDesignerId(key.name)) << key.name;
  }
}

struct ComposedCase {
  std::string built;
  std::string expected;
};

TEST(SettingsKeys, ComposedKeysAreSpeltAsStored) {
  // The last two rows add no prefix: the designer's id is the whole key. That is why an id has to
  // be checked against the fixed keys before it is used.
  const std::vector<ComposedCase> cases = {
      {SettingsKeys::Collected("daily_3").name, "collected_daily_3"},
      {SettingsKeys::NativeAdClicks("garage", "").name, "totalClick_garage_"},
      {SettingsKeys::NativeAdShows("garage", "wheel").name, "totalShowSuccess_garage_wheel"},
      {SettingsKeys::DashboardSwitch("TCS").name, "KEY_TCS"},
      {SettingsKeys::ItemTrialEnd("car_07").name, "car_07"},
      {SettingsKeys::ChallengeLevel("zone_a").name, "zone_a"},
  };
  for (const ComposedCase& c : cases) EXPECT_EQ(c.built, c.expected);
  EXPECT_FLOAT_EQ(SettingsKeys::NativeAdShows("p", "i").absent, 0.001f);
  EXPECT_EQ(SettingsKeys::DashboardSwitch("ABS").absent, 1);
}

TEST(SettingsKeys, DesignerIdsMustStayClearOfTheFixedKeysAndPrefixes) {
  EXPECT_TRUE(SettingsKeys::IsClearDesignerId("city_free_roam"));
  EXPECT_TRUE(SettingsKeys::IsClearDesignerId("gamemode"));  // keys are case-sensitive
  EXPECT_FALSE(SettingsKeys::IsClearDesignerId("drivemode"));
  EXPECT_FALSE(SettingsKeys::IsClearDesignerId("mobilecontroller"));
  // DashboardSwitch puts KEY_ before its names, so an id that starts this way could land on a
  // switch's key.
  EXPECT_FALSE(SettingsKeys::IsClearDesignerId("KEY_boost"));
}

class GameSettingsTest : public EngineTest {};

TEST_F(GameSettingsTest, AbsentKeysReadTheirDeclaredOrOwnedValue) {
  EXPECT_EQ(GameSettings::Get(SettingsKeys::GAME_MODE), 999);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::GRAPHIC_TIER), -1);
  EXPECT_FLOAT_EQ(GameSettings::Get(SettingsKeys::LINEAR_SENSITIVITY), 0.85f);
  EXPECT_EQ(GameSettings::Get(SettingsKeys::ItemTrialEnd("car_07")), "0");
  // Here the caller supplies the absent value; the reads above take it from the key itself.
  EXPECT_FLOAT_EQ(GameSettings::Get(SettingsKeys::MUSIC_VOLUME, 0.7f), 0.7f);
}

TEST_F(GameSettingsTest, EachKindIsWrittenWithTheStoresOperationOfThatKind) {
  GameSettings::Set(SettingsKeys::VIBRATION, 0);
  GameSettings::Set(SettingsKeys::DRIVE_HELPER, 0.25f);
  GameSettings::Set(SettingsKeys::REWARD_ID, std::string("daily_3"));
  // The store is read by literal name, with a fallback that differs from the written value, so a
  // wrong name or a wrong kind shows up as the fallback.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("VibrationManager", -1), 0);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("DriveHelper", -1.0f), 0.25f);
  EXPECT_EQ(engine::PlayerPrefs::GetString("rewardId", "?"), "daily_3");
  EXPECT_EQ(GameSettings::Get(SettingsKeys::REWARD_ID), "daily_3");
}

}  // namespace
}  // namespace tarmac::test
