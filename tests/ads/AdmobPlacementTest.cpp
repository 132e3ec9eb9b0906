// The custom position of AdMob banner views: the anchors and offsets, the safe area's insets and the
// fallbacks for device values the network does not report.
#include <gtest/gtest.h>

#include <string>

#include "ads/adapters/AdmobPlacement.hpp"

namespace tarmac::test {
namespace {

// A 1080 x 2340 phone with a 90 pixel notch, 3 pixels per dp, 360 dp wide, and a full-width banner.
AdmobPlacementInput Phone(engine::Rect safe = {0, 0, 1080, 2250}) { return {1080, 2340, safe, 1080, 150}; }

struct AnchorCase {
  const char* name;
  BannerPos position;
  AdPositionOffset offset;
  int x, y;
};

class AdmobPlacementAnchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AdmobPlacementAnchors, PlaceTheViewInsideTheSafeArea) {
  const AnchorCase& c = GetParam();
  AdmobDeviceValues device{3.0f, 360.0f, 0.0f};
  const AdmobPlacementResult place = PlaceAdmobView(device, Phone(), c.position, c.offset);
  EXPECT_FLOAT_EQ(place.adWidthDp, 360.0f);
  EXPECT_FLOAT_EQ(place.adHeightDp, 50.0f);
  EXPECT_FLOAT_EQ(device.DeviceSafeHeightPixel, 750.0f);
  EXPECT_EQ(place.x, c.x);
  EXPECT_EQ(place.y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Rows, AdmobPlacementAnchors,
                         ::testing::Values(AnchorCase{"Bottom", BannerPos::BottomCenter, {}, 0, 700},
                                           AnchorCase{"Center", BannerPos::Center, {}, 0, 350},
                                           AnchorCase{"TopWithOffset", BannerPos::TopCenter, {10, 20}, 10, -20},
                                           AnchorCase{"Left", BannerPos::LeftCenter, {48, 24}, 48, 326},
                                           AnchorCase{"Right", BannerPos::RightCenter, {-5, 0}, -5, 350},
                                           AnchorCase{"NoneIgnoresTheOffset", BannerPos::None, {9, 9}, 0, 700}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AdmobPlacement, ABottomViewStaysAboveTheHomeBar) {
  AdmobDeviceValues device{3.0f, 360.0f, 0.0f};
  // 90 pixels (30 dp) cut off at the top and at the bottom: 720 dp of safe height.
  const AdmobPlacementResult place =
      PlaceAdmobView(device, Phone({0, 90, 1080, 2160}), BannerPos::BottomCenter, {});
  EXPECT_EQ(place.y, 720 - 50);
}

TEST(AdmobPlacement, UnknownDeviceValuesFallBack) {
  AdmobDeviceValues device{0.0f, 0.0f, 0.0f};
  const AdmobPlacementResult place = PlaceAdmobView(device, Phone(), BannerPos::BottomCenter, {});
  EXPECT_FLOAT_EQ(place.adWidthDp, 320.0f);
  EXPECT_FLOAT_EQ(place.adHeightDp, 50.0f);
  EXPECT_FLOAT_EQ(device.DeviceScalePixel, 3.0f);
  EXPECT_FLOAT_EQ(device.DeviceSafeWidthPixel, 832.0f);
  EXPECT_EQ(place.x, (832 - 320) / 2);
}

}  // namespace
}  // namespace tarmac::test
