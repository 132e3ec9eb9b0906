#pragma once
// The garage's native ad panel: the frame, labels, pictures, star-rating fill and clickable box of
// the showroom's native ad (AdmobNativeUI), with the designer's values of the default game. The
// showroom asks for its ad through ui/showroom/NativeAdView, wired in content/GameWiring.
#include <memory>

#include "ui/showroom/NativeAdView.hpp"

namespace engine {
class GameObject;
}

// Builds the panel as a root object of the active scene.
engine::GameObject* BuildGarageNativeAd();

// The showroom's request: loads the garage's native ad, building the panel when the scene has none.
class GarageNativeAdView : public NativeAdView {
 public:
  void RequestAd() override;
};
