/*
 * Turns pixel measurements into a whole-dp position for a banner view. PlaceAdmobView first sizes
 * the view from the device scale, then derives one dp-per-pixel factor from the safe area and uses
 * it for the insets and the full screen. The anchor picks a corner of the remaining room and the
 * offset shifts it. The device values are read and written on the way, so fallbacks stored by one
 * call are what the next call with the same object sees.
 */
#include "ads/adapters/AdmobPlacement.hpp"

#include <cmath>

#include "engine/core/PerRuntime.hpp"
#include "engine/text/NumberFormat.hpp"

using engine::text::ToString;

namespace {

constexpr float kFallbackScale = 3.0f;
constexpr float kFallbackSafeWidthDp = 832.0f;
constexpr float kFallbackAdWidthDp = 320.0f;
constexpr float kFallbackAdHeightDp = 50.0f;

// Cuts towards zero, so 96.7 gives 96 and -3.7 gives -3; a view wider than the safe area makes
// xMax negative.
int Truncate(float value) { return static_cast<int>(std::trunc(value)); }

std::string Size(float w, float h) { return ToString(w) + "x" + ToString(h); }

}  // namespace

AdmobDeviceValues& AdmobDeviceValues::Shared() { return engine::PerRuntime<AdmobDeviceValues>::Get(); }

AdmobPlacementResult PlaceAdmobView(AdmobDeviceValues& device, const AdmobPlacementInput& input, BannerPos position,
                                    AdPositionOffset offset) {
  AdmobPlacementResult out;
  const float scale = device.DeviceScalePixel;
  // Tested before the scale fallback is stored below: with an unknown scale this call uses 320 x
  // 50 dp, while the next one divides by the stored 3.
  if (scale > 0.0f && std::isfinite(input.viewWidthPixels / scale) && std::isfinite(input.viewHeightPixels / scale)) {
    out.adWidthDp = input.viewWidthPixels / scale;
    out.adHeightDp = input.viewHeightPixels / scale;
  } else {
    out.adWidthDp = kFallbackAdWidthDp;
    out.adHeightDp = kFallbackAdHeightDp;
  }
  if (device.DeviceScalePixel <= 0.0f) device.DeviceScalePixel = kFallbackScale;

  const engine::Rect& safe = input.safeArea;
  // Both sides of the safe area must be above zero, as the height divides here and the ratio
  // divides W below.
  const float safeRatio = safe.width / safe.height;
  if (device.DeviceSafeWidthPixel <= 0.0f) device.DeviceSafeWidthPixel = kFallbackSafeWidthDp;
  const float W = device.DeviceSafeWidthPixel;
  const float bottom = safe.y;
  const float top = input.screenHeight - safe.y - safe.height;
  const float H = W / safeRatio;
  device.DeviceSafeHeightPixel = H;
  // Worked example: a safe area of 1024 x 2048 px with W = 512 gives a ratio of 0.5, H = 1024 and
  // k = 0.5. Insets of 120 px at the top and 80 px at the bottom become 60 and 40 dp, and the 2248
  // px screen height becomes 1124 dp. A 320 x 50 view then gets yMax = 1124 - 50 - 60 - 40 = 974
  // and xMax = 192.
  const float k = H / safe.height;  // dp per pixel
  const float topDp = top * k;
  const float bottomDp = bottom * k;
  const float fullWidthDp = k * input.screenWidth;
  const float fullHeightDp = k * input.screenHeight;

  // The lowest place inside the safe area: above the bottom inset and below the top one.
  const int yMax = Truncate(fullHeightDp - out.adHeightDp - topDp - bottomDp);
  const int xMax = Truncate(W - out.adWidthDp);
  const int xMid = Truncate(static_cast<float>(xMax) * 0.5f);
  const int yMid = Truncate(static_cast<float>(yMax) * 0.5f);

  // y grows downwards from the top of the safe area, hence the subtracted y offset: with yMax =
  // 974 and offset.y = 10, BottomCenter gives 964. An anchor without a case of its own takes the
  // BottomCenter place and ignores the offset.
  switch (position) {
    case BannerPos::Center: out.x = xMid + offset.x, out.y = yMid - offset.y; break;
    case BannerPos::TopCenter: out.x = xMid + offset.x, out.y = -offset.y; break;
    case BannerPos::BottomCenter: out.x = xMid + offset.x, out.y = yMax - offset.y; break;
    case BannerPos::LeftCenter: out.x = offset.x, out.y = yMid - offset.y; break;
    case BannerPos::RightCenter: out.x = xMax + offset.x, out.y = yMid - offset.y; break;
    default: out.x = xMid, out.y = yMax; break;
  }

  // Built last, so the scale it prints is the one left in the device, fallback included.
  out.report = "Full: " + Size(input.screenWidth, input.screenHeight) +
               " ratio: " + ToString(input.screenWidth / input.screenHeight) + " top: " + ToString(top) +
               " bottom: " + ToString(bottom) + " FullDp: " + Size(fullWidthDp, fullHeightDp) +
               " Safe: " + Size(safe.width, safe.height) + " ratio: " + ToString(safeRatio) +
               " AdScreen: " + Size(W, H) + " k: " + ToString(k) + " scale: " + ToString(device.DeviceScalePixel) +
               " topDp: " + ToString(topDp) + " bottomDp: " + ToString(bottomDp) +
               " Ad: " + Size(out.adWidthDp, out.adHeightDp) + " xMax: " + ToString(xMax) + " yMax: " + ToString(yMax);
  return out;
}
