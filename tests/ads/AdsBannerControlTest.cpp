// The facade's banner and medium rectangle (what it forwards, what it remembers for a restore) and
// the banner space the interface leaves, across popups and scene swaps.
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsBannerArea.hpp"
#include "ads/AdsBannerAreaCustom.hpp"
#include "ads/AdsBannerObj.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/AspectRatioFitter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tests/ads/AdsFixture.hpp"
#include "ui/framework/UIAnimManager.hpp"

namespace tarmac::test {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;

// The cast gives null for an object whose transform is not a RectTransform, and the tests use the
// result without a check, so pass only objects made by Widget.
RectTransform* Rect(const engine::GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }
RectTransform* Rect(const engine::Component* c) { return Rect(c->gameObject()); }

class AdsBannerControlTest : public AdsTest {
 protected:
  void SetUp() override {
    settings = RegisterSettings({AdMediation::ADMOB});
    settings->useBanner = AdMediation::ADMOB;
    InstallHub();
    facade = CreateFacade();
  }
  void Run(float seconds) { runtime->RunFor(seconds, 0.05f); }

  // A portrait interface 1920 high with a full-screen panel and a banner placeholder in a 1080 x 1920
  // frame.
  struct Interface {
    RectTransform* root;
    AdsBannerArea* panel;
    AdsBannerObj* placeholder;
  };
  // With min and max equal, size is the widget's own size; with anchors stretched from {0, 0} to
  // {1, 1} it is added to the parent's size, so the default of zero fills the parent exactly.
  static RectTransform* Widget(const std::string& name, engine::Transform* parent, Vector2 min, Vector2 max,
                               Vector2 size = {0, 0}) {
    auto* rect = Rect(engine::GameObject::CreateWith<RectTransform>(name, parent));
    rect->set_anchorMin(min);
    rect->set_anchorMax(max);
    rect->set_sizeDelta(size);
    return rect;
  }
  static AdsBannerArea* Panel(const std::string& name, engine::Transform* parent) {
    return Widget(name, parent, {0, 0}, {1, 1})->gameObject()->AddComponent<AdsBannerArea>();
  }
  // Just the root takes rootHeight; the frame around the banner stays 1920 high, so a root of
  // height zero can be tested while the placeholder still has a frame with a real size.
  static Interface BuildInterface(float rootHeight = 1920.0f) {
    RectTransform* root = Widget("UIManager", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, rootHeight});
    root->gameObject()->AddComponent<UIAnimManager>();
    RectTransform* frame = Widget("BannerFrame", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    RectTransform* banner = Widget("Banner", frame, {0.5f, 0}, {0.5f, 0}, {100, 100});
    banner->gameObject()->AddComponent<engine::ui::AspectRatioFitter>();
    auto* placeholder = banner->gameObject()->AddComponent<AdsBannerObj>();
    return {root, Panel("Panel", root), placeholder};
  }

  std::vector<std::string>& Calls() { return facade.admob->bannerCalls; }

  AdsSettings* settings = nullptr;
  Facade facade{};
};

// ---- requests ----

enum class Op { InitBanner, ShowBanner, HideBanner, DestroyBanner, ShowMrec, HideMrec, BuyNoAds, InReview };

// The two flags are what the facade must remember after the last operation; calls is the exact
// sequence for the AdMob adapter, so an extra call fails a row too.
struct RequestCase {
  const char* name;
  std::vector<Op> ops;
  bool bannerRequest;
  bool mrecRequest;
  std::vector<std::string> calls;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class AdsBannerRequests : public AdsBannerControlTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(AdsBannerRequests, AreForwardedAndRemembered) {
  const RequestCase& c = GetParam();
  for (const Op op : c.ops) {
    switch (op) {
      case Op::InitBanner: AdsManager::InitBanner(); break;
      case Op::ShowBanner: AdsManager::ShowBanner(); break;
      case Op::HideBanner: AdsManager::HideBanner(); break;
      case Op::DestroyBanner: AdsManager::DestroyBanner(); break;
      case Op::ShowMrec: AdsManager::ShowMrec(BannerPos::LeftCenter, {48, 24}); break;
      case Op::HideMrec: AdsManager::HideMrec(); break;
      case Op::BuyNoAds: hubProfile.set_isRemovedAds(true); break;
      case Op::InReview: inReview = true; break;
    }
  }
  EXPECT_EQ(AdsManager::IsShowBannerRequest(), c.bannerRequest);
  EXPECT_EQ(AdsManager::IsShowMrecRequest(), c.mrecRequest);
  EXPECT_EQ(Calls(), c.calls);
}

const std::string kMrecShow = "MrecShow:LeftCenter:48,24:default/default";

// After the purchase or during review a show is dropped whole: it is not forwarded and sets no
// flag. A flag set before the purchase stays, so NoAdsKeepsStandingRequests ends with the
// rectangle still requested after one forwarded call. Hiding is forwarded even then and clears the
// flag, whereas destroying the banner leaves its flag set.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdsBannerRequests,
    ::testing::Values(
        RequestCase{"InitShowsTheBanner", {Op::InitBanner}, true, false, {"BannerInit"}},
        RequestCase{"ShowHideShow", {Op::ShowBanner, Op::HideBanner, Op::ShowBanner}, true, false,
                    {"BannerShow", "BannerHide", "BannerShow"}},
        RequestCase{"DestroyKeepsTheRequest", {Op::InitBanner, Op::DestroyBanner}, true, false,
                    {"BannerInit", "BannerDestroy"}},
        RequestCase{"RectangleShownAndHidden", {Op::ShowMrec, Op::HideMrec}, false, false, {kMrecShow, "MrecHide"}},
        RequestCase{"BothStanding", {Op::InitBanner, Op::ShowMrec}, true, true, {"BannerInit", kMrecShow}},
        RequestCase{"NoAdsShowsNothing", {Op::BuyNoAds, Op::ShowBanner, Op::ShowMrec}, false, false, {}},
        RequestCase{"NoAdsKeepsStandingRequests", {Op::ShowMrec, Op::BuyNoAds, Op::ShowMrec}, false, true, {kMrecShow}},
        RequestCase{"InReviewNothingShows", {Op::InReview, Op::InitBanner, Op::ShowBanner, Op::ShowMrec}, false, false,
                    {}},
        RequestCase{"NoAdsStillHides", {Op::ShowBanner, Op::BuyNoAds, Op::HideBanner, Op::HideMrec}, false, false,
                    {"BannerShow", "BannerHide", "MrecHide"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(AdsBannerControlTest, AFullScreenAdCanHideBothAndPutBackOnlyWhatWasStanding) {
  // What a full-screen ad does around itself: remember, hide both, show again what stood.
  const auto hideAndRestore = [] {
    // Both flags must be read before the hides, since hiding clears them and the restore would
    // then show nothing.
    const bool banner = AdsManager::IsShowBannerRequest();
    const bool mrec = AdsManager::IsShowMrecRequest();
    AdsManager::HideMrec();
    AdsManager::HideBanner();
    if (banner) AdsManager::ShowBanner();
    if (mrec) AdsManager::ShowMrec(AdsManager::lastMrecPos(), AdsManager::lastOffsetPosition());
  };
  AdsManager::ShowBanner();
  AdsManager::ShowMrec(BannerPos::TopCenter, {0, -32});
  Calls().clear();
  hideAndRestore();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"MrecHide", "BannerHide", "BannerShow",
                                               "MrecShow:TopCenter:0,-32:default/default"}));
  // The first round left both requests standing again. Withdrawing the banner here makes its flag
  // false before the second round, which still sends BannerHide but no BannerShow.
  AdsManager::HideBanner();
  Calls().clear();
  hideAndRestore();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"MrecHide", "BannerHide", "MrecShow:TopCenter:0,-32:default/default"}))
      << "a hidden banner is not brought back";
}

TEST_F(AdsBannerControlTest, TheRectangleGoesToMaxWhenTheSettingsSaySo) {
  // The settings change after the facade was built, so the network has to be picked when the
  // request is made, and separately for banner and rectangle.
  settings->useMRec = AdMediation::MAX;
  settings->useBanner = AdMediation::IRON;
  AdsManager::ShowMrec(BannerPos::Center, {});
  AdsManager::ShowBanner();
  EXPECT_EQ(facade.max->bannerCalls, std::vector<std::string>{"MrecShow:Center:0,0:default/default"});
  EXPECT_EQ(facade.iron->bannerCalls, std::vector<std::string>{"BannerShow"});
  EXPECT_TRUE(Calls().empty());
}

TEST_F(AdsBannerControlTest, WithoutAFacadeARequestOnlyBuildsOne) {
  engine::Destroy(facade.manager->gameObject());
  // Lets the destruction finish first, so that ShowBanner finds no facade and has to build one.
  // The request that triggers the build is itself lost: the instance exists afterwards, but its
  // banner flag is false.
  Step();
  RegisterAdsManagerTemplate();
  AdsManager::ShowBanner();
  EXPECT_NE(AdsManager::instance(), nullptr);
  EXPECT_FALSE(AdsManager::IsShowBannerRequest());
}

// ---- banner space ----

TEST_F(AdsBannerControlTest, ThePlaceholderMeasuresTheBannerAndPanelsMakeRoomForIt) {
  struct Case {
    BannerPos position;
    Vector2 min, max;
  };
  // The measured height of 158.82 is stored as the whole number 158, cut and not rounded, and the
  // panels work from that. On a 1920 high root the share is about 0.082, so a bottom banner raises
  // anchorMin.y to 0.082, a top banner lowers anchorMax.y to 0.918, and a centred one moves
  // neither.
  const float lift = 158.0f / 1920.0f;
  for (const Case& c : {Case{BannerPos::BottomCenter, {0, lift}, {1, 1}}, Case{BannerPos::TopCenter, {0, 0}, {1, 1 - lift}},
                        Case{BannerPos::Center, {0, 0}, {1, 1}}}) {
    SCOPED_TRACE(Name(c.position));
    settings->bannerPosition = c.position;
    const Interface ui = BuildInterface();
    Run(0.5f);
    EXPECT_NEAR(Rect(ui.placeholder)->sizeDelta().y, 158.82f, 0.01f);
    EXPECT_EQ(settings->customSafeBannerArea, 158);
    auto* rect = Rect(ui.panel);
    EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-5f);
    EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-5f);
    // One facade serves the whole loop, so the interface and the manager's parent link are cleared
    // before the next case, and the step lets the destruction take place before another UIManager
    // is built.
    engine::Destroy(ui.root->gameObject());
    facade.manager->parentTransform = nullptr;
    Step();
  }
}

TEST_F(AdsBannerControlTest, BuyingAdRemovalTakesTheBannerAndItsRoomAway) {
  const Interface ui = BuildInterface();
  RectTransform* customRect = Widget("Custom", ui.root, {0, 0}, {1, 1});
  customRect->set_offsetMin({0, 160});
  auto* custom = customRect->gameObject()->AddComponent<AdsBannerAreaCustom>();
  Run(0.5f);
  // Without room made first, the check for zero further down would pass even if the purchase
  // changed nothing.
  ASSERT_GT(Rect(ui.panel)->anchorMin().y, 0.0f);
  Calls().clear();
  hubProfile.set_isRemovedAds(true);
  Run(0.5f);
  EXPECT_FALSE(ui.placeholder->gameObject()->activeSelf());
  EXPECT_EQ(Rect(ui.panel)->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(Calls(), std::vector<std::string>{"BannerDestroy"});
  EXPECT_EQ(Rect(custom)->offsetMin(), Vector2(0, 0));
}

TEST_F(AdsBannerControlTest, InReviewNoPanelKeepsRoomAndNoBannerStays) {
  // Set before the interface is built, so the components meet the review state from the start. The
  // banner is destroyed even though no show was requested, and that is the one call the adapter
  // gets.
  inReview = true;
  const Interface ui = BuildInterface();
  RectTransform* customRect = Widget("Custom", ui.root, {0, 0}, {1, 1});
  customRect->set_offsetMin({0, 160});
  customRect->gameObject()->AddComponent<AdsBannerAreaCustom>();
  Run(0.5f);
  EXPECT_EQ(customRect->offsetMin(), Vector2(0, 0));
  EXPECT_EQ(Rect(ui.panel)->anchorMin(), Vector2(0, 0));
  EXPECT_FALSE(ui.placeholder->gameObject()->activeSelf());
  EXPECT_EQ(Calls(), std::vector<std::string>{"BannerDestroy"});
}

TEST_F(AdsBannerControlTest, WithoutABannerNetworkPanelsKeepTheirDesign) {
  settings->useBanner = AdMediation::NONE;
  const Interface ui = BuildInterface();
  Run(0.5f);
  EXPECT_EQ(Rect(ui.panel)->anchorMin(), Vector2(0, 0));
  EXPECT_TRUE(ui.placeholder->gameObject()->activeSelf());
}

TEST_F(AdsBannerControlTest, ARootWithoutHeightYetIsWaitedFor) {
  const Interface ui = BuildInterface(0.0f);
  // The room is a share of the root's height, which cannot be worked out while that height is
  // zero. A full second is twice what panels get elsewhere, so an anchor still at zero means
  // waiting, not slowness.
  Run(1.0f);
  EXPECT_EQ(Rect(ui.panel)->anchorMin(), Vector2(0, 0));
  ui.root->set_sizeDelta({1080, 1920});
  Run(0.5f);
  EXPECT_NEAR(Rect(ui.panel)->anchorMin().y, 158.0f / 1920.0f, 1e-5f);
}

TEST_F(AdsBannerControlTest, TheBannerAndItsRoomLastAcrossPopupsAndSceneSwaps) {
  // Each scene builds its own interface, so the panel checked after the swap is a new object,
  // while the facade and its two requests must carry over.
  engine::SceneManager::buildSettings().Add(0, "Garage", [](engine::Scene&) { BuildInterface(); });
  engine::SceneManager::buildSettings().Add(1, "City", [](engine::Scene&) { BuildInterface(); });
  engine::SceneManager::LoadScene("Garage");
  Run(0.1f);
  AdsManager::ShowBanner();
  AdsManager::ShowMrec(BannerPos::LeftCenter, {48, 24});
  Run(0.5f);

  // A popup opened over the screen makes room as well.
  AdsBannerArea* popup = Panel("Popup", UIAnimManager::RootRectTransform());
  Run(0.5f);
  EXPECT_NEAR(Rect(popup)->anchorMin().y, 158.0f / 1920.0f, 1e-5f);
  engine::Destroy(popup->gameObject());
  Run(0.1f);
  EXPECT_EQ(AdsManager::AdsBannerAreaList().size(), 1u) << "a closed popup leaves the registry";

  engine::SceneManager::LoadScene("City");
  Run(0.5f);
  EXPECT_TRUE(AdsManager::IsShowBannerRequest());
  EXPECT_TRUE(AdsManager::IsShowMrecRequest());
  EXPECT_EQ(Calls(), (std::vector<std::string>{"BannerShow", kMrecShow})) << "nothing asked again";
  // An assertion, because calling front() on an empty list would be undefined. A size of one also
  // shows that the Garage panel left the registry when its scene went.
  ASSERT_EQ(AdsManager::AdsBannerAreaList().size(), 1u);
  EXPECT_NEAR(Rect(AdsManager::AdsBannerAreaList().front())->anchorMin().y,
              158.0f / 1920.0f, 1e-5f)
      << "the new scene's panel is clear of the banner";
}

}  // namespace
}  // namespace tarmac::test
