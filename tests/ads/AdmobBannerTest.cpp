// The AdMob banner and medium rectangle on the network stand-in: where the views go, which unit id
// each load uses, when a banner reloads, and what a rectangle load answers.
#include <string>
#include <vector>

#include "ads/adapters/AdmobMrec.hpp"
#include "ads/adapters/AdmobPlacement.hpp"
#include "engine/device/Screen.hpp"
#include "tests/ads/AdapterFixture.hpp"

namespace tarmac::test {
namespace {

using sdk::AdmobAdPosition;
using sdk::AdmobBannerView;

// Shared by the banner and the rectangle tests. Start brings AdMob up without creating any view,
// so a test can still change settings before it calls BannerInit or loads a rectangle.
class AdmobBannerTest : public AdapterTest {
 protected:
  // AdMob up, with three banner and three rectangle ids; the profile and configuration are the hub's.
  AdmobHelper* Start(bool showRequest = true) {
    settings = Begin({AdMediation::ADMOB});
    settings->useBanner = AdMediation::ADMOB;
    settings->ADMOB_Android.bannerIds = {"B1", "B2", "B3"};
    settings->ADMOB_Android.mrecIds = {"M1", "M2", "M3"};
    InstallHub();
    GiveConsent();
    // Whether anybody has asked for a banner; it is set before the helper exists, and decides
    // later if a loaded banner is visible.
    AdsManager::SetIsShowBannerRequest(showRequest);
    helper = Add<AdmobHelper>();
    // The rectangle unit lives on an object of its own and is handed to the helper before
    // initialisation starts.
    helper->mRec = engine::GameObject::Create("AdmobMrec")->AddComponent<AdmobMrec>();
    helper->StartCoroutine(helper->DOInit({}));
    Run(0.5f);
    return helper;
  }
  // Picks the network's recorded calls by prefix, keeping their order. "Load Banner" leaves out
  // "Load MediumRectangle", and "Create" finds the creation of any view.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : admob().calls())
      if (call.starts_with(prefix)) out.push_back(call);
    return out;
  }
  std::string LastLoad() const {
    const std::vector<std::string> loads = Calls("Load Banner");
    // Answers "none" before the first load, so a comparison fails with a readable text instead of
    // reading the back of an empty list.
    return loads.empty() ? std::string("none") : loads.back();
  }

  AdsSettings* settings = nullptr;
  AdmobHelper* helper = nullptr;
};

// One row of placement settings with the exact creation call they must lead to. The visible flag
// also picks the expected status: ShowSuccess when seen, LoadAvaiable when hidden.
struct PlaceCase {
  const char* name;
  BannerPos setting;
  bool fixSmall;
  bool requested;
  const char* created;
  bool visible;
};

class AdmobBannerPlaces : public AdmobBannerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(AdmobBannerPlaces, ABannerIsPlacedByTheSettingsAndHiddenWhenNobodyAskedForIt) {
  const PlaceCase& c = GetParam();
  Start(c.requested);
  // Position and size are changed after Start and still take effect, because the view is not
  // created until BannerInit.
  settings->bannerPosition = c.setting;
  settings->fixBannerSmallSize = c.fixSmall;
  helper->BannerInit();
  Run(2.0f);
  EXPECT_EQ(Calls("Create").front(), c.created);
  ASSERT_TRUE(helper->bannerView);
  EXPECT_EQ(helper->bannerView->size(), c.fixSmall ? sdk::AdmobAdSize::Banner : sdk::AdmobAdSize::AdaptiveFullWidth);
  EXPECT_EQ(helper->bannerView->visible(), c.visible);
  EXPECT_EQ(helper->StatusBanner(), c.visible ? AdEvent::ShowSuccess : AdEvent::LoadAvaiable)
      << "a banner out of sight is not paid for";
}

// A Center setting creates its view at Bottom, like BottomCenter. The last row differs from the
// first in the request alone, so it isolates what hides the banner.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdmobBannerPlaces,
    ::testing::Values(PlaceCase{"BottomAdaptive", BannerPos::BottomCenter, false, true, "Create Banner B1 Bottom", true},
                      PlaceCase{"TopAdaptive", BannerPos::TopCenter, false, true, "Create Banner B1 Top", true},
                      PlaceCase{"CenterSmall", BannerPos::Center, true, true, "Create Banner B1 Bottom", true},
                      PlaceCase{"NotRequested", BannerPos::BottomCenter, false, false, "Create Banner B1 Bottom", false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdmobBannerTest, OnAnIPhoneABottomAdaptiveBannerTakesTheCustomPosition) {
  // The platform has to be set before Start, so that the helper is initialised as on an iPhone.
  engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
  Start();
  // Start fills the Android ids alone; on this platform the banner takes its id from the iOS list.
  settings->ADMOB_iOS.bannerIds = {"I1"};
  helper->BannerInit();
  Run(1.0f);
  ASSERT_TRUE(helper->bannerView);
  // 1080 x 2340 at 3 pixels per dp and 360 dp wide: the full-width banner's top at 780 - 50.
  EXPECT_EQ(helper->bannerView->customPosition(), (AdmobBannerView::CustomPosition{0, 730}));
}

TEST_F(AdmobBannerTest, PaidImpressionsClicksAndFailuresMoveOnToTheNextUnitId) {
  Start();
  // Two paid impressions make a switch to the next id due, and the switch itself then waits 30 s.
  hubConfig.set_adUseBannerSwitch(2);
  hubConfig.set_adUseBannerTimeReLoad(30);
  admob().script.bannerPaidSeconds = 0.1f;
  helper->BannerInit();
  Run(1.0f);
  EXPECT_EQ(LastLoad(), "Load Banner B1");
  // The paid impression of each load counts; the second of B1's runs switches 30 s later.
  helper->BannerLoad();
  Run(1.0f);
  // The second payment reaches the limit of 2, so the counter is already back at 0 while the timed
  // switch is pending.
  EXPECT_EQ(helper->adUseBannerSwitchCount, 0);
  // 29.5 s after the second load was asked for, the 30 s wait cannot be over. The next 2 s bring
  // it to 31.5 s, past the switch even if the payment took the whole first second.
  Run(28.5f);
  EXPECT_EQ(LastLoad(), "Load Banner B1");
  Run(2.0f);
  EXPECT_EQ(LastLoad(), "Load Banner B2");

  // A click: the next id one second later, and the count starts again.
  Run(1.0f);
  helper->bannerView->Click();
  // Half a second after the click the old id still stands; the next run reaches 1.5 s, past the
  // one-second delay.
  Run(0.5f);
  EXPECT_EQ(helper->adUseBannerSwitchCount, 0);
  EXPECT_EQ(LastLoad(), "Load Banner B2");
  Run(1.0f);
  EXPECT_EQ(LastLoad(), "Load Banner B3");

  // A reload asked while one is under way leaves it be.
  helper->BannerLoad();
  Run(1.0f);
  EXPECT_EQ(LastLoad(), "Load Banner B3");
  EXPECT_EQ(helper->StatusBanner(), AdEvent::ShowSuccess);

  // Failures: three timed retries in the whole run, 5, 10 and 15 s after each failure.
  admob().script.loads.fallback = NoFill();
  // Clears the reloads that payments and the click may have left on the timer, so that the loads
  // counted below are retries after failures.
  helper->CancelInvoke();
  helper->BannerLoad();
  // Taken after the reload was asked for, so that load is not among the three retries expected.
  const std::size_t before = Calls("Load Banner").size();
  // Each failure takes 0.1 s, so the retries go out at about 5.1, 15.2 and 30.3 s, all within this
  // run of 31.5 s.
  Run(0.5f + 5.0f + 10.5f + 15.5f);
  EXPECT_EQ(Calls("Load Banner").size(), before + 3);
  Run(60.0f);
  EXPECT_EQ(Calls("Load Banner").size(), before + 3) << "a fourth failure schedules nothing";
}

TEST_F(AdmobBannerTest, WithoutAReloadTimeThePaidImpressionsNeverSwitch) {
  Start();
  // With a limit of 1 the very first payment would make a switch due; the reload time of 0 is what
  // keeps B1 in place for the whole minute.
  hubConfig.set_adUseBannerSwitch(1);
  hubConfig.set_adUseBannerTimeReLoad(0);
  admob().script.bannerPaidSeconds = 0.1f;
  helper->BannerInit();
  Run(60.0f);
  EXPECT_EQ(Calls("Load Banner"), std::vector<std::string>{"Load Banner B1"});
}

TEST_F(AdmobBannerTest, TheBannerIsPaidAsASmartOrCollapsibleBanner) {
  Start();
  // Set before BannerInit, because the collapsible extra travels with the load request.
  helper->useCollapsible = true;
  helper->BannerInit();
  Run(0.6f);
  ASSERT_TRUE(helper->bannerView);
  EXPECT_EQ(helper->bannerView->lastRequest().extras.at("collapsible"), "bottom");
  Run(1.5f);
  // The comparison is exact, so a second request or a repeated payment status within these 2.1 s
  // would fail it.
  EXPECT_EQ(BusOf(AdType::Banner), (std::vector<std::string>{"LoadRequest", "LoadAvaiable", "ShowSuccess"}));
}

TEST_F(AdmobBannerTest, APlayerWhoSeesNoAdsGetsNoBannerAndLosesTheOneShown) {
  Start();
  helper->BannerInit();
  Run(1.0f);
  ASSERT_TRUE(helper->bannerView);
  // Holds a share of the view, so that it can still be asked whether it was destroyed after the
  // helper has let go of it.
  const std::shared_ptr<AdmobBannerView> shown = helper->bannerView;
  hubProfile.set_isRemovedAds(true);
  helper->BannerLoad();
  EXPECT_TRUE(shown->destroyed());
  EXPECT_FALSE(helper->bannerView);
  helper->BannerInit();
  // The count stays at the one view created before the ads were removed, so this BannerInit
  // created none.
  EXPECT_EQ(Calls("Create").size(), 1u);
}

TEST_F(AdmobBannerTest, PlacingNoViewFailsInThePlacementStepAlone) {
  Start();
  // The call must return normally although there is no view; the error shows up as a log line
  // within the next 0.1 s.
  AdmobHelper::SetAdCustomPosition(nullptr, BannerPos::Center, {});
  Run(0.1f);
  bool logged = false;
  for (const std::string& line : log->messages())
    logged = logged || line.find("Ad NULL") != std::string::npos;
  EXPECT_TRUE(logged);
}

// ---- the medium rectangle ----

class AdmobMrecTest : public AdmobBannerTest {
 protected:
  // Valid after Start, which creates the unit and gives it to the helper.
  AdmobMrec* Unit() { return helper->mRec.get(); }
  std::vector<std::string> heard;
  AdmobMrec::LoadResult Result() {
    // Notes each answer as its event name, with "+view" when a view came along. It captures the
    // fixture, so it must not be called after the test has ended.
    return [this](const AdmobMrec::View& view, AdEvent e) { heard.push_back(Name(e) + (view ? "+view" : "")); };
  }
  void Load(float timeOut = 5.0f) {
    // Starts the load and returns without waiting; the answers gather in heard while the test runs
    // time.
    Unit()->StartCoroutine(Unit()->IELoadAd(Result(), BannerPos::Center, {}, "", "end", "default", timeOut));
  }
};

TEST_F(AdmobMrecTest, TheFacadesRequestShowsTheRectangleAtItsPlaceAndHidesIt) {
  Start();
  AdsManager::SetIsShowMrecRequest(true);
  // No rectangle is loaded yet, so this request first loads M1 and the view appears once the load
  // is answered.
  helper->MrecShow(BannerPos::LeftCenter, {48, 24}, "default", "default");
  Run(1.0f);
  ASSERT_TRUE(Unit()->ad);
  EXPECT_EQ(Calls("Load MediumRectangle"), std::vector<std::string>{"Load MediumRectangle M1"});
  EXPECT_TRUE(Unit()->ad->visible());
  // Left, 24 dp above the middle of the 780 - 250 dp of room.
  EXPECT_EQ(Unit()->ad->customPosition(), (AdmobBannerView::CustomPosition{48, 241}));
  // Hiding keeps the loaded view, which is what lets the next MrecShow reuse it without a second
  // load.
  helper->MrecHide();
  EXPECT_FALSE(Unit()->ad->visible());
  helper->MrecShow(BannerPos::TopCenter, {0, -32}, "default", "default");
  Run(1.0f);
  EXPECT_TRUE(Unit()->ad->visible());
  // Across, a 300 dp rectangle centred on 360 dp starts at (360 - 300) / 2 = 30. Down, the offset
  // of -32 counts upwards, so the top lies 32 dp below the edge.
  EXPECT_EQ(Unit()->ad->customPosition(), (AdmobBannerView::CustomPosition{30, 32}));
  EXPECT_EQ(Calls("Load MediumRectangle").size(), 1u) << "a ready rectangle is shown again, not reloaded";
  // The hide is reported as Close and showing the same view again adds a second Show, with no
  // LoadRequest between them.
  EXPECT_EQ(BusOf(AdType::Mrec), (std::vector<std::string>{"None", "LoadRequest", "LoadAvaiable", "ShowRequest", "Show",
                                                            "Close", "Show", "ShowSuccess"}));
}

TEST_F(AdmobMrecTest, ASecondLoadAnswersAtOnceAndFailuresAndPaymentsMoveTheList) {
  Start();
  Unit()->InitAd({"M1", "M2", "M3"});
  // Fails M1 once, which moves the list to M2 for the next load.
  admob().script.loadsByUnit["M1"].Push(NoFill());
  Load();
  Run(0.5f);
  EXPECT_EQ(heard, std::vector<std::string>{"LoadNotAvaiable"});
  Load();
  Run(1.0f);
  // M2 is already held, so this call answers LoadAvaiable with the view and adds no network call
  // to the two listed below.
  Load();
  Run(0.2f);
  EXPECT_EQ(heard, (std::vector<std::string>{"LoadNotAvaiable", "LoadAvaiable+view", "LoadAvaiable+view"}));
  EXPECT_EQ(Calls("Load MediumRectangle"),
            (std::vector<std::string>{"Load MediumRectangle M1", "Load MediumRectangle M2"}));
  EXPECT_FALSE(Unit()->ad->visible()) << "no rectangle request stands";
  // Loading M2 successfully leaves the index on it; a failure or a payment is what moves it.
  EXPECT_EQ(Unit()->adUnitIdIndex, 1);
  Unit()->ShowAd();
  Run(1.5f);
  EXPECT_EQ(Unit()->adUnitIdIndex, 0) << "a paid impression goes back to the first id";
}

TEST_F(AdmobMrecTest, ALoadPastItsTimeOutAnswersTimeOutAndStillShowsWhenLate) {
  Start();
  Unit()->InitAd({"M1"});
  admob().script.loads.Push({.fills = true, .delaySeconds = 2.0f});
  AdsManager::SetIsShowMrecRequest(true);
  // The caller waits 1 s while the network needs 2 s, so the time-out is told first.
  Load(1.0f);
  Run(1.5f);
  // The view already exists while its load is under way, so it comes with the time-out although it
  // cannot be shown yet.
  EXPECT_EQ(heard, std::vector<std::string>{"LoadTimeOut+view"});
  EXPECT_FALSE(Unit()->isCanShowAd());
  Run(1.0f);
  EXPECT_EQ(heard.size(), 1u) << "the caller has had its answer";
  ASSERT_TRUE(Unit()->isCanShowAd());
  // The show request still stands when the load arrives at 2 s, so the rectangle appears without
  // another call.
  EXPECT_TRUE(Unit()->ad->visible());
  EXPECT_EQ(Unit()->status(), AdEvent::Show);
}

TEST_F(AdmobMrecTest, NothingHappensWithoutAViewOrIdsOrForAPlayerWhoSeesNoAds) {
  Start();
  Unit()->ShowAd(BannerPos::Center, {});
  Unit()->HideAd();
  EXPECT_TRUE(BusOf(AdType::Mrec).empty());
  // InitAd has not been called, so the list is empty and the load fails without asking the
  // network.
  Load();
  Run(0.2f);
  EXPECT_EQ(heard, std::vector<std::string>{"LoadNotAvaiable"}) << "no unit id";
  hubProfile.set_isVIP(true);
  // For a VIP the ids are not even taken over, which leaves later loads with nothing to ask for.
  Unit()->InitAd({"M1"});
  EXPECT_TRUE(Unit()->mrecAdUnitIdList.empty());
}

}  // namespace
}  // namespace tarmac::test
