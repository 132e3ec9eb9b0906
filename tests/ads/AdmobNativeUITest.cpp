// The garage's native ad: the load gates and reload rules, the unit-id switch, the counters, the
// drawing with its fallbacks, and the showroom's request through its wired view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include "engine/core/Time.hpp"
#include <string>
#include <vector>

#include "ads/adapters/AdmobNativeUI.hpp"
#include "content/interface/GarageNativeAd.hpp"
#include "engine/core/Find.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "framework/GameSettings.hpp"
#include "framework/Wiring.hpp"
#include "sdk/AdmobNative.hpp"
#include "sdk/AdmobService.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

// These have to equal the Android ids the built garage ad carries; the load counts compare the
// recorded call as a whole.
const std::string kFirst = "standin-android-native-1";
const std::string kSecond = "standin-android-native-2";

// Builds the real garage ad on a facade, with native ads switched on and the player neither VIP
// nor free of ads. A test changes one of these conditions and reads the unit's status, the
// network's calls or the drawn fields.
class AdmobNativeUITest : public AdsTest {
 protected:
  void SetUp() override {
    RegisterSettings({AdMediation::ADMOB});
    InstallHub();
    hubConfig.set_adUseNative(true);
    CreateFacade();
    AdsManager::SetIsDebug(true);  // the unit's warnings are checked
    RecordBus();
    // The configuration and the facade are ready before the ad is built, so it finds both in the
    // first frame stepped below.
    unit = BuildGarageNativeAd()->GetComponent<AdmobNativeUI>();
    Step();
  }

  static sdk::AdmobService& admob() { return sdk::AdmobService::Current(); }
  // Counts the loads of exactly this id; the order among ids is not kept.
  static int Loads(const std::string& id) {
    const auto& calls = admob().calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "Load Native " + id));
  }
  void StepSeconds(float seconds) { runtime->RunFor(seconds); }
  // Loads and draws the ad (the load answers after 0.5 s, the drawing takes 15 frames).
  void LoadAndDraw() {
    // Does nothing new when the unit is not due for a load, so a test that wants a second ad must
    // first reset the time and the status.
    unit->LoadAd();
    StepSeconds(1.0f);
  }

  AdmobNativeUI* unit = nullptr;
};

TEST_F(AdmobNativeUITest, ALoadedAdIsDrawnOverFifteenFramesWithItsFallbacks) {
  sdk::AdmobNativeContent& content = admob().script.nativeContent;
  content.headline = "  an extremely long headline!!!!  ";  // 30 characters once trimmed
  content.advertiser = "";
  content.price = "";
  content.starRating = std::nan("");
  unit->LoadAd();
  int loaded = -1;
  int shown = -1;
  // Two seconds of frames at most, so an ad that never gets drawn fails the checks below instead
  // of hanging the test.
  for (int frame = 0; frame < 120 && shown < 0; ++frame) {
    Step();
    if (loaded < 0 && unit->status() != AdEvent::LoadRequest) loaded = frame;
    if (unit->status() == AdEvent::Show) shown = frame;
  }
  ASSERT_GE(loaded, 0);
  // One asset a frame: the first step ends in the frame the ad arrived, the fifteenth 14 frames on.
  EXPECT_EQ(shown - loaded, 13);
  Step();  // the bus applies the last status
  EXPECT_EQ(bus, (std::vector<std::string>{"Native/LoadRequest", "Native/LoadAvaiable", "Native/ShowRequest",
                                           "Native/Show"}));
  // The text is trimmed, set in capitals and cut to its first 24 characters plus three dots, 27 in
  // all.
  EXPECT_EQ(unit->adHeadLine->text(), "AN EXTREMELY LONG HEADLI...");
  EXPECT_EQ(unit->advertiser->text(), AdmobNativeUI::kAdvertiserEmpty);
  EXPECT_EQ(unit->price->text(), AdmobNativeUI::kPriceEmpty);
  EXPECT_EQ(unit->callToActionText->text(), "INSTALL");
  // An ad without a rating gets a fill from 0.8 to 0.9, so the check takes a range instead of one
  // value.
  EXPECT_GE(unit->starRatingFill->fillAmount(), 0.8f);
  EXPECT_LE(unit->starRatingFill->fillAmount(), 0.9f);
  EXPECT_TRUE(unit->containter->activeSelf());
  EXPECT_TRUE(unit->installGroup->activeSelf());
  EXPECT_EQ(unit->adImageCollider->size().y, 54.0f) << "the configured banner height";
  // The order in which the drawing hands its assets to the ad. Advertiser and Price are registered
  // although their texts are the fallbacks.
  EXPECT_EQ(unit->nativeAd->registered(),
            (std::vector<std::string>{"Icon", "Headline", "Body", "CallToAction", "AdChoices", "Advertiser", "Image",
                                      "Store", "Price"}));
}

TEST_F(AdmobNativeUITest, PicturesAreFittedToTheirLimitsKeepingTheirAspect) {
  engine::Texture2D wide(1200, 628);
  AdmobNativeUI::FitWithin(&wide, {200, 200});
  EXPECT_EQ(wide.width(), 200);
  // The width sets the scale, 200 / 1200, and 628 / 6 = 104.67 is cut to 104. The 40 x 30 picture
  // below already fits and is not enlarged.
  EXPECT_EQ(wide.height(), 104);
  engine::Texture2D small(40, 30);
  AdmobNativeUI::FitWithin(&small, {50, 50});
  EXPECT_EQ(small.width(), 40);
}

TEST_F(AdmobNativeUITest, AnAdWithoutAnIconShowsItsImageThereAndOneWithoutImagesTheDesignersPicture) {
  // A size of 0 x 0 means the ad brings no icon.
  admob().script.nativeContent.icon = {0, 0};
  LoadAndDraw();
  EXPECT_EQ(unit->adIcon->sprite(), unit->adImage->sprite());
  EXPECT_NE(unit->adIcon->sprite(), nullptr);

  engine::Sprite designer("designer", {100, 50});
  unit->adImageSprite = &designer;
  admob().script.nativeContent.images.clear();
  // Both gates have to be opened for a second load: the time since the last one, and the status
  // that says an ad is up.
  unit->lastTimeLoaded = -1.0e9;  // due
  unit->set_status(AdEvent::None);
  LoadAndDraw();
  EXPECT_EQ(unit->adImage->sprite(), &designer);
  // The picture is a local of this test, so the field is cleared before it goes out of scope.
  unit->adImageSprite = nullptr;
}

TEST_F(AdmobNativeUITest, WithAutoReloadALoadedAdIsReplacedSixteenSecondsAfterItArrived) {
  unit->LoadAd();
  while (unit->status() == AdEvent::LoadRequest) Step();
  // The period is measured from here, when the load was answered, and not from the request. The
  // loop after it gives up at 20 s if no reload comes.
  const float arrived = engine::Time::realtimeSinceStartup();
  while (Loads(kFirst) == 1 && engine::Time::realtimeSinceStartup() < arrived + 20.0f) Step();
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - arrived, 16.0f, 0.05f) << "paid for, and replaced all the same";
  EXPECT_EQ(Loads(kFirst), 2);
}

TEST_F(AdmobNativeUITest, ALoadWhileOneIsUnderWayOrWithinThePeriodAfterAPaidImpressionOnlyLogs) {
  unit->LoadAd();
  // The first load has not been answered, so this one is refused with the status that stands in
  // its way, LoadRequest.
  unit->LoadAd();
  EXPECT_TRUE(log->Contains(unit->TAG + "LoadAd NOTTIME to reload LoadRequest"));
  StepSeconds(3.0f);  // loaded, drawn, paid
  ASSERT_EQ(unit->status(), AdEvent::ShowSuccess);
  // Leaves nothing but the second refusal to be found in the log.
  log->Clear();
  unit->LoadAd();
  EXPECT_TRUE(log->Contains(unit->TAG + "LoadAd NOTTIME to reload ShowSuccess"));
  EXPECT_EQ(Loads(kFirst), 1);
}

TEST_F(AdmobNativeUITest, FailedLoadsAreRetriedAfter15_30And45SecondsThenTheNextIdAfterOne) {
  // Each wait starts at a failure, half a second after its load: 0.5 + 15 = 15.5 s, 16 + 30 = 46
  // s, 46.5 + 45 = 91.5 s. The fourth failure, at 92 s, moves on to the second id at 93 s.
  admob().script.loads.fallback.fills = false;
  admob().script.loads.fallback.errorMessage = "No fill.";
  // Each load fails 0.5 s after it goes out.
  unit->LoadAd();
  StepSeconds(1.0f);
  // The network's error text is put in the place of the ad's body.
  EXPECT_EQ(unit->adBody->text(), "No fill.");
  StepSeconds(15.0f);  // 16 s: the retry of 15.5 s
  EXPECT_EQ(Loads(kFirst), 2);
  StepSeconds(31.0f);  // 47 s: the retry of 46 s
  EXPECT_EQ(Loads(kFirst), 3);
  StepSeconds(45.5f);  // 92.5 s: the retry of 91.5 s
  EXPECT_EQ(Loads(kFirst), 4);
  EXPECT_EQ(Loads(kSecond), 0);
  StepSeconds(1.5f);  // the switch of 93 s
  EXPECT_EQ(Loads(kSecond), 1);
}

TEST_F(AdmobNativeUITest, AClickCountsMovesToTheNextIdAndReloadsHalfASecondLater) {
  int clicks = 0;
  unit->onClick = [&clicks] { ++clicks; };
  LoadAndDraw();
  unit->adLoader->Click();
  // Split around the half second: at 0.3 s the click has been counted but nothing loaded, and at
  // 0.7 s the next id has gone out.
  StepSeconds(0.3f);
  EXPECT_EQ(clicks, 1);
  // The count is kept in the settings under the place and the item's name.
  EXPECT_EQ(GameSettings::Get(SettingsKeys::NativeAdClicks("garage", unit->itemName)), 1.0f);
  EXPECT_EQ(Loads(kSecond), 0);
  StepSeconds(0.4f);
  EXPECT_EQ(Loads(kSecond), 1);
}

TEST_F(AdmobNativeUITest, TheIdMovesOnAfterTheConfiguredPaidImpressionsWrappingToTheFirst) {
  hubConfig.set_adUseNativeBannerSwitch(0);
  // Makes the unit due again without waiting out the reload period, then loads and draws.
  const auto reload = [this] {
    unit->lastTimeLoaded = -1.0e9;
    unit->set_status(AdEvent::None);
    LoadAndDraw();
  };
  LoadAndDraw();
  StepSeconds(1.0f);  // paid for
  EXPECT_EQ(Loads(kSecond), 1) << "with a switch of 0 every load takes the next id";
  reload();
  EXPECT_EQ(Loads(kFirst), 1) << "wrapping to the first";
  hubConfig.set_adUseNativeBannerSwitch(3);
  // Two counted impressions stay below the limit of 3, so this load must repeat the first id. Had
  // the limit been reached, it would have gone to the second.
  unit->countShowSuccessToSwitch = 2.0f;
  reload();
  EXPECT_EQ(Loads(kFirst), 2) << "two paid impressions keep the id";
  EXPECT_GE(GameSettings::Get(SettingsKeys::NativeAdShows("garage", unit->itemName)), 1.0f);
}

// One reason not to load, and whether it also removes the ad's object.
struct GateCase {
  const char* name;
  bool vip;
  bool removedAds;
  bool review;
  bool useNative;
  bool objectDestroyed;
};

class AdmobNativeGateTest : public AdmobNativeUITest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AdmobNativeGateTest, ALoadThatMustNotHappenIsCancelled) {
  const GateCase& c = GetParam();
  hubProfile.set_isVIP(c.vip);
  hubProfile.set_isRemovedAds(c.removedAds);
  inReview = c.review;
  hubConfig.set_adUseNative(c.useNative);
  std::vector<std::string> told;
  unit->onResult = [&told](AdType t, AdEvent e) { told.push_back(Name(t) + "/" + Name(e)); };
  engine::GameObject* go = unit->gameObject();
  unit->LoadAd();
  // Two frames, so that a removal asked for by the refused load has taken effect before the search
  // below.
  Step(2);
  // Cancel is the whole answer: no request and no failure is told.
  EXPECT_EQ(told, (std::vector<std::string>{"Native/Cancel"}));
  EXPECT_EQ(Loads(kFirst), 0);
  EXPECT_EQ(engine::FindObjectOfType<AdmobNativeUI>() == nullptr, c.objectDestroyed) << go->name();
}

// Each row turns a single condition. VIP, removed ads and review remove the object, while native
// ads switched off in the configuration leave it in the scene.
INSTANTIATE_TEST_SUITE_P(Cases, AdmobNativeGateTest,
                         ::testing::Values(GateCase{"Vip", true, false, false, true, true},
                                           GateCase{"RemovedAds", false, true, false, true, true},
                                           GateCase{"InReview", false, false, true, true, true},
                                           GateCase{"NativeOff", false, false, false, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdmobNativeUITest, WithoutUnitIdsNothingIsRequested) {
  // Both the list and the id already chosen from it are cleared; either one could still supply an
  // id to load.
  unit->_adUnitIdAndroidList.clear();
  unit->_adUnitId.clear();
  unit->LoadAd();
  EXPECT_TRUE(log->Contains(unit->TAG + "LoadAd ID NULL"));
  // A search that may match at position 0 alone, so this counts the calls beginning with the text.
  // None means that not even a loader was made.
  EXPECT_EQ(std::count_if(admob().calls().begin(), admob().calls().end(),
                          [](const std::string& c) { return c.rfind("Create NativeLoader", 0) == 0; }),
            0);
}

TEST_F(AdmobNativeUITest, TurningVipOnHidesTheFrameAndTheNextLoadRemovesTheAd) {
  LoadAndDraw();
  hubProfile.set_isVIP(true);
  // Checked without stepping a frame: the change of the profile itself hides the frame and drops
  // the ad. The object stays until the next load is refused.
  EXPECT_FALSE(unit->containter->activeSelf());
  EXPECT_EQ(unit->nativeAd, nullptr);
  unit->LoadAd();
  Step(2);
  EXPECT_EQ(engine::FindObjectOfType<AdmobNativeUI>(), nullptr);
}

TEST_F(AdmobNativeUITest, TheShowroomsRequestLoadsTheGaragesAd) {
  // Removes the ad the fixture built, so the one found below can only come from the showroom's
  // request.
  engine::Destroy(unit->gameObject());
  Step();
  Wiring<NativeAdView>::Wire(std::make_unique<GarageNativeAdView>());
  Wiring<NativeAdView>::Get()->RequestAd();
  StepSeconds(1.0f);
  auto* built = engine::FindObjectOfType<AdmobNativeUI>();
  ASSERT_NE(built, nullptr);
  // One second covers the load and the drawing, so the ad is on screen after this single request.
  EXPECT_EQ(built->status(), AdEvent::Show);
  EXPECT_EQ(Loads(kFirst), 1);
}

}  // namespace
}  // namespace tarmac::test
