#pragma once
// An adapter that can show the facade's medium rectangle (AdMob, MAX). The facade sends rectangle
// requests to the network the ads settings name (useMRec); a network that places its rectangle
// itself ignores the position.
#include <string>

#include "ads/AdsTypes.hpp"

class IMrecAdapter {
 public:
  virtual ~IMrecAdapter() = default;
  virtual void MrecShow(BannerPos position, AdPositionOffset offset, const std::string& placementName,
                        const std::string& itemName) = 0;
  virtual void MrecHide() = 0;
};
