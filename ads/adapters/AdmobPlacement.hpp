#pragma once
// Where an AdMob banner view (the banner or a medium rectangle) goes for a BannerPos anchor plus an
// offset, in whole dp counted from the top left of the screen's safe area: the network's custom
// position. The safe area in dp is the network's safe width by the safe area's aspect ratio; the
// view is kept inside it, so neither a notch at the top nor a home bar at the bottom covers it. A
// positive y offset moves the view up, a positive x offset to the right.
//
// The device values the network reports (pixels per dp, the safe width in dp) are shared by every
// AdMob unit of the runtime; a value the network leaves at 0 is replaced by a fallback.
#include <string>

#include "ads/AdsTypes.hpp"
#include "engine/math/Rect.hpp"

struct AdmobDeviceValues {
  float DeviceScalePixel = 0.0f;       // pixels per dp
  float DeviceSafeWidthPixel = 0.0f;   // safe width in dp
  float DeviceSafeHeightPixel = 0.0f;  // safe height in dp, worked out by each placement

  // This runtime's values.
  static AdmobDeviceValues& Shared();
};

struct AdmobPlacementInput {
  float screenWidth = 0.0f;   // pixels
  float screenHeight = 0.0f;  // pixels
  engine::Rect safeArea;      // pixels, from the bottom left
  float viewWidthPixels = 0.0f;
  float viewHeightPixels = 0.0f;
};

struct AdmobPlacementResult {
  int x = 0;
  int y = 0;
  float adWidthDp = 0.0f;
  float adHeightDp = 0.0f;
  std::string report;  // the measurements, for the log
};

// The custom position of a view. The caller has asked the network for the shared values it did not
// know yet; values still unknown end as 3 pixels per dp and 832 dp, and a view that cannot be
// measured counts as 320 x 50 dp.
AdmobPlacementResult PlaceAdmobView(AdmobDeviceValues& device, const AdmobPlacementInput& input, BannerPos position,
                                    AdPositionOffset offset);
