// The ads settings asset: the shipped asset, reading a designer's JSON (ids, first entries, wrong
// kinds, keys kept out of the log), one shared object for every reader, the missing asset, the
// editor's network selector and the package records.
#include <cstdint>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/PackageInfoSettings.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

using engine::LogType;
using nlohmann::json;

// Checks how the ads settings are read, shared and edited. Some tests go through the content
// folder, where WriteAsset puts a file and points the engine at it before Instance loads it;
// others pass JSON straight to FromJson. In both cases a bad value keeps its default and leaves an
// error in the log, which the tests read back. The later tests cover the network selector, which
// keeps a flags field and the network list in step, and the package records.
class AdsSettingsTest : public AdsTest {
 protected:
  // A content folder of this test's own holding one settings file.
  void WriteAsset(const std::string& text) {
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the content root is switched and anything loads it.
    std::ofstream(dataDir.path() / "AdsSettingsAsset.json") << text;
    engine::Resources::SetContentRoot(dataDir.path());
  }
};

TEST_F(AdsSettingsTest, ShippedAssetHoldsTheDefaultsAndNoKeysButTheStandInsUnitIds) {
  engine::Resources::SetContentRoot(TARMAC_CONTENT_DIR);
  AdsSettings* s = AdsSettings::Instance();
  ASSERT_NE(s, nullptr);
  // A default-built object, against which the asset's network list is compared. The literal list
  // on the next check also catches the asset and the code default changing together.
  const AdsSettings fresh;
  EXPECT_EQ(s->adsNetWork, fresh.adsNetWork);
  EXPECT_EQ(s->adsNetWork, (std::vector<AdMediation>{AdMediation::IRON, AdMediation::ADMOB}));
  EXPECT_EQ(s->useBanner, AdMediation::IRON);
  EXPECT_EQ(s->useMRec, AdMediation::ADMOB);
  EXPECT_EQ(s->bannerPosition, BannerPos::BottomCenter);
  EXPECT_EQ(s->customSafeBannerArea, 50);
  EXPECT_EQ(s->autoReLoadMax, 3);
  EXPECT_FLOAT_EQ(s->ratioInterPerReward, 5.0f);
  EXPECT_FALSE(s->useAdmobTestAdUnitId);
  for (const std::string* key : {&s->AppsFlyerDevKey, &s->ironAndroidAppKey, &s->ironIOSAppKey, &s->maxSdkKey,
                                 &s->ADMOB_Android.appId, &s->ADMOB_iOS.appId, &s->MAX_Android.interUnitId})
    EXPECT_TRUE(key->empty());
  // The unit ids are the network stand-ins' own, so that a run is served.
  EXPECT_EQ(s->ADMOB_Android.interId(), "standin-android-inter-1");
  EXPECT_EQ(s->ADMOB_iOS.interOpenIds.size(), 2u);
  EXPECT_TRUE(log->messages(LogType::Error).empty());

  // The same asset is read a second time as package records. With none listed the result is an
  // empty list, not an error.
  const auto packages = PackageInfoSettings::FromJson(engine::Resources::Load<engine::JsonAsset>("AdsSettingsAsset")->json());
  EXPECT_TRUE(packages.packages.empty());
}

TEST_F(AdsSettingsTest, ReadsNetworksPositionsAndIdsByName) {
  const json asset = {
      {"adsNetWork", {"ADMOB", "IRON", 2}},
      {"useBanner", "ADMOB"},
      {"bannerPosition", "TopCenter"},
      {"useMRec", 2},
      {"ratioInterPerReward", 2.5},
      {"autoReLoadMax", 5},
      {"useAdmobTestAdUnitId", true},
      {"AppsFlyerDevKey", "k3y"},
      {"MAX_iOS", {{"rewaredUnitId", "max-reward"}}},
      {"ADMOB_Android", {{"appId", "app-1"}, {"interIds", {"inter-a", "inter-b"}}, {"rewardIds", json::array()}}},
  };
  const auto s = AdsSettings::FromJson(asset);
  // Networks are accepted by name or by number, and 2 reads as MAX here and in useMRec. The order
  // of the asset is kept, since the first entry is the default network.
  EXPECT_EQ(s->adsNetWork, (std::vector<AdMediation>{AdMediation::ADMOB, AdMediation::IRON, AdMediation::MAX}));
  EXPECT_EQ(s->useBanner, AdMediation::ADMOB);
  EXPECT_EQ(s->bannerPosition, BannerPos::TopCenter);
  EXPECT_EQ(s->useMRec, AdMediation::MAX);
  EXPECT_FLOAT_EQ(s->ratioInterPerReward, 2.5f);
  EXPECT_EQ(s->autoReLoadMax, 5);
  EXPECT_TRUE(s->useAdmobTestAdUnitId);
  EXPECT_EQ(s->AppsFlyerDevKey, "k3y");
  EXPECT_EQ(s->MAX_iOS.rewaredUnitId, "max-reward");
  EXPECT_EQ(s->ADMOB_Android.appId, "app-1");
  // interId() gives the first entry of the list. An empty list, as for rewardIds, and a platform
  // block that is absent both give no id instead of an empty text.
  EXPECT_EQ(s->ADMOB_Android.interId(), std::optional<std::string>("inter-a"));
  EXPECT_EQ(s->ADMOB_Android.interIds.size(), 2u);
  EXPECT_FALSE(s->ADMOB_Android.rewardId().has_value());
  EXPECT_FALSE(s->ADMOB_iOS.interId().has_value());
  EXPECT_TRUE(log->messages(LogType::Error).empty());
}

TEST_F(AdsSettingsTest, WrongKindsKeepTheirDefaultsWithAnErrorEach) {
  const json asset = {
      {"adsNetWork", {"IRON", "FOO", true}},  // two entries skipped
      {"bannerPosition", "Middle"},
      {"customSafeBannerArea", 1e12},
      {"ratioInterPerReward", "five"},
      {"fixBannerSmallSize", 1},
      {"ADMOB_iOS", "ids"},
      {"ADMOB_Android", {{"bannerIds", {"b-1", 7}}}},
      {"maxSdkKey", 90817263},  // a key of the wrong kind is named, never shown
  };
  const auto s = AdsSettings::FromJson(asset);
  // Bad entries are dropped one at a time, so the valid IRON survives next to an unknown name and
  // a boolean. The same holds for the banner ids below, where only the number is dropped.
  EXPECT_EQ(s->adsNetWork, std::vector<AdMediation>{AdMediation::IRON});
  EXPECT_EQ(s->bannerPosition, BannerPos::BottomCenter);
  EXPECT_EQ(s->customSafeBannerArea, 50);
  EXPECT_FLOAT_EQ(s->ratioInterPerReward, 5.0f);
  // The number 1 is not taken as true: a flag has to be a JSON boolean.
  EXPECT_FALSE(s->fixBannerSmallSize);
  EXPECT_EQ(s->ADMOB_Android.bannerIds, std::vector<std::string>{"b-1"});
  // One error for each bad value: two in adsNetWork, one in bannerIds, and one each for the
  // position, the safe area, the ratio, the small-size flag, the ADMOB_iOS block and the key.
  EXPECT_EQ(log->messages(LogType::Error).size(), 9u);
  // Searches the log lines of all kinds, not just the errors, so the key's value may not appear in
  // a warning or an info line either.
  for (const std::string& line : log->messages()) EXPECT_EQ(line.find("90817263"), std::string::npos) << line;
  EXPECT_TRUE(log->Contains("[AdsSettings] AdsSettingsAsset.bannerPosition is not a banner position --> default kept"));
}

TEST_F(AdsSettingsTest, WholeNumbersBeyondSixtyFourBitsKeepTheirDefaults) {
  // 2^64 - 1 and 2^64 - 5 would read as -1 and -5 through a signed read.
  const json asset = {
      {"customSafeBannerArea", std::numeric_limits<std::uint64_t>::max()},
      {"autoReLoadMax", std::numeric_limits<std::uint64_t>::max() - 4},
  };
  const auto s = AdsSettings::FromJson(asset);
  // Reading an empty object gives the defaults, so this test does not repeat their numbers.
  const auto defaults = AdsSettings::FromJson(json::object());
  EXPECT_EQ(s->customSafeBannerArea, defaults->customSafeBannerArea);
  EXPECT_EQ(s->autoReLoadMax, defaults->autoReLoadMax);
  EXPECT_TRUE(log->Contains("[AdsSettings] AdsSettingsAsset.autoReLoadMax is not a 32-bit whole number --> default kept"));
}

TEST_F(AdsSettingsTest, DamagedAssetReadsAsANewAsset) {
  WriteAsset("{ \"adsNetWork\": [\"ADMOB\"");  // cut short
  AdsSettings* s = AdsSettings::Instance();
  ASSERT_NE(s, nullptr);
  // Nothing of the cut text is used: the ADMOB-only list it began is ignored in favour of the full
  // default. A damaged file still gives an object, while a missing one gives null.
  EXPECT_EQ(s->adsNetWork, (std::vector<AdMediation>{AdMediation::IRON, AdMediation::ADMOB}));
  EXPECT_TRUE(log->Contains("[AdsSettings] AdsSettingsAsset is not a JSON object --> defaults used"));
}

TEST_F(AdsSettingsTest, EveryReaderSharesTheOneLoadedAsset) {
  WriteAsset(R"({"adsNetWork": ["MAX"], "customSafeBannerArea": 50})");
  AdsSettings* viaInstance = AdsSettings::Instance();
  AdsSettings& viaFacade = AdsManager::SettingsAds();
  // Compares addresses, not contents: a copy with equal values would fail here, and a later change
  // through one reader would be lost to the others.
  ASSERT_EQ(viaInstance, &viaFacade);
  viaFacade.customSafeBannerArea = 64;  // as the banner placeholder does at run time
  EXPECT_EQ(AdsSettings::Load()->customSafeBannerArea, 64);
  EXPECT_EQ(AdsManager::DefaultMediation(), AdMediation::MAX);

  AdsSettings replacement;
  replacement.adsNetWork.clear();
  AdsManager::SetSettingsAds(&replacement);
  EXPECT_EQ(AdsManager::DefaultMediation(), AdMediation::NONE);
  // The replacement changes what the facade uses, while Instance still returns the asset that was
  // loaded.
  EXPECT_EQ(AdsSettings::Instance(), viaInstance);
  // Takes back the pointer to the local object, which is gone once the test ends.
  AdsManager::SetSettingsAds(nullptr);
}

TEST_F(AdsSettingsTest, MissingAssetIsNoneAndTheFacadeRaisesItsError) {
  // The folder is this test's own and no settings file was written to it, so the load finds
  // nothing.
  engine::Resources::SetContentRoot(dataDir.path());
  EXPECT_EQ(AdsSettings::Instance(), nullptr);
  try {
    // Instance reports a missing asset with null, but the facade returns a reference and has to
    // throw. The message is compared exactly, spelling included.
    AdsManager::SettingsAds();
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "[AdsManager]AdsSettings NULL --> Please creat from Base SDK/Ads Settings");
  }
}

// A network list, the flags that reading the selector should give, and whether that read leaves
// its result in the _flagsNetWork field.
struct SelectorRead {
  const char* name;
  std::vector<AdMediation> list;
  AdMediation expected;
  bool stored;
};
class AdsNetworkSelectorRead : public ::testing::TestWithParam<SelectorRead> {};

TEST_P(AdsNetworkSelectorRead, DerivesFromTheList) {
  const auto& c = GetParam();
  AdsSettings s;
  s.adsNetWork = c.list;
  // Must come before the check of the field, because reading the selector is what fills
  // _flagsNetWork.
  EXPECT_EQ(s.flagsNetWork(), c.expected);
  EXPECT_EQ(s._flagsNetWork, c.stored ? c.expected : AdMediation::NONE);
}

using M = AdMediation;
// The order of the list does not matter to the flags: IRON, ADMOB and ADMOB, IRON both give the
// same pair. A list of IRON alone reads as NONE, just like an empty one, while ADMOB alone is
// recognised.
INSTANTIATE_TEST_SUITE_P(Table, AdsNetworkSelectorRead,
                         ::testing::Values(SelectorRead{"IronAdmob", {M::IRON, M::ADMOB}, M::IRON | M::ADMOB, true},
                                           SelectorRead{"AdmobIron", {M::ADMOB, M::IRON}, M::IRON | M::ADMOB, true},
                                           SelectorRead{"MaxAdmob", {M::MAX, M::ADMOB}, M::MAX | M::ADMOB, true},
                                           SelectorRead{"AdmobOnly", {M::ADMOB}, M::ADMOB, true},
                                           SelectorRead{"IronOnly", {M::IRON}, M::NONE, false},
                                           SelectorRead{"Empty", {}, M::NONE, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdsSettingsTest, SelectorWritesTheListAndRefusesWhatItDoesNotOffer) {
  AdsSettings s;
  // Writing works in the other direction from reading: the chosen flags rebuild the network list,
  // and choosing IRON also sets showIRON.
  s.set_flagsNetWork(AdMediation::IRON);
  EXPECT_EQ(s.adsNetWork, std::vector<AdMediation>{AdMediation::IRON});
  EXPECT_TRUE(s.showIRON);
  s.set_flagsNetWork(AdMediation::MAX | AdMediation::ADMOB);
  EXPECT_EQ(s.adsNetWork, (std::vector<AdMediation>{AdMediation::MAX, AdMediation::ADMOB}));
  EXPECT_EQ(s.flagsNetWork(), AdMediation::MAX | AdMediation::ADMOB);
  // A value the selector does not offer clears both the field and the list, so the earlier MAX and
  // ADMOB choice does not linger.
  s.set_flagsNetWork(static_cast<AdMediation>(3));
  EXPECT_EQ(s._flagsNetWork, AdMediation::NONE);
  EXPECT_TRUE(s.adsNetWork.empty());
  // One line per write, in order. Reading the selector in between adds none.
  EXPECT_EQ(log->messages(), (std::vector<std::string>{"Use Mediation: IRON", "Use Mediation: MAX + ADMOB", "NOT SUPPORT"}));
}

TEST_F(AdsSettingsTest, PackageRecordsNameTheirDownloadFromNameVersionAndLink) {
  const auto settings = PackageInfoSettings::FromJson(json{
      {"packages",
       {{{"name", "ads-sdk"}, {"version", "1.2.3"}, {"dowloadUrl", "https://example.com/dl/ads-sdk.tgz?t=1"}},
        {{"name", "helper"}, {"version", "0.1"}, {"dowloadUrl", "https://example.com/helper"}, {"isRequest", false}},
        "not a record"}}});
  // The plain text in third place is skipped with an error, and the two real records around it are
  // kept.
  ASSERT_EQ(settings.packages.size(), 2u);
  // The name is built as name_version plus the ending of the link, with the query after the
  // question mark left out. The second link has no ending in its last part, so nothing is added,
  // and the dot in its host name is not mistaken for one.
  EXPECT_EQ(settings.packages[0].fileName(), "ads-sdk_1.2.3.tgz");
  // The first record does not mention isRequest, so this pins true as its default.
  EXPECT_TRUE(settings.packages[0].isRequest);
  EXPECT_EQ(settings.packages[1].fileName(), "helper_0.1");
  EXPECT_FALSE(settings.packages[1].isRequest);
  EXPECT_TRUE(log->Contains("[AdsSettings] packages entry is not an object --> skipped"));
}

}  // namespace
}  // namespace tarmac::test
