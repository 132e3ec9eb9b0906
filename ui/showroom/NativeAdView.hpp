#pragma once
// The garage's native ad view as the showroom sees it: the ads layer implements it and the
// composition root wires it (framework/Wiring.hpp). Unwired, the showroom asks for nothing.
class NativeAdView {
 public:
  virtual ~NativeAdView() = default;
  // Starts loading the native ad the garage shows.
  virtual void RequestAd() = 0;
};
