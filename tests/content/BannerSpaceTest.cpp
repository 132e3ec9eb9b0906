// The app's interface leaves room for the banner: its placeholder measures the banner on this
// screen and the screen area keeps clear of it, at the bottom or the top.
#include <string>

#include "content/interface/AppInterface.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {
namespace {

class BannerSpaceTest : public AdsTest, public ::testing::WithParamInterface<BannerPos> {};

TEST_P(BannerSpaceTest, TheScreenAreaKeepsClearOfTheBanner) {
  AdsSettings* settings = RegisterSettings({AdMediation::ADMOB});
  settings->useBanner = AdMediation::ADMOB;
  settings->bannerPosition = GetParam();
  InstallHub();
  CreateFacade();
  engine::DisplaySize::Set(1080.0f, 1920.0f);
  AppInterface::Build();
  runtime->RunFor(0.5f, 0.05f);
  // A 1080 wide banner at 6.8 to 1 is 158 units high.
  EXPECT_EQ(settings->customSafeBannerArea, 158);
  const auto* area = dynamic_cast<engine::ui::RectTransform*>(
      engine::ui::UiDriver::Find(std::string(AppInterface::kRootName) + "/" + AppInterface::kScreenAreaName)->transform());
  const float lift = 158.0f / 1920.0f;
  const bool top = GetParam() == BannerPos::TopCenter;
  EXPECT_NEAR(area->anchorMin().y, top ? 0.0f : lift, 1e-5f);
  EXPECT_NEAR(area->anchorMax().y, top ? 1.0f - lift : 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rows, BannerSpaceTest, ::testing::Values(BannerPos::BottomCenter, BannerPos::TopCenter),
                         [](const auto& row) { return Name(row.param); });

}  // namespace
}  // namespace tarmac::test
