#pragma once
// The vocabulary of the advertising layer: the status of an ad unit (AdEvent), the ad format
// (AdType), the ad network (AdMediation) and the anchor of a banner or medium-rectangle view
// (BannerPos), with the text forms that analytics names, parameters and log lines use (the member
// names), the format classes and the result callback every ad caller hands in.
//
// Format classes: the seven full-screen formats (Inter, Reward, AppOpen, RewardInter, InterOpen,
// MrecInter, NativeInter) move the facade's last-status memory and the time gates; of them Reward
// and RewardInter are the rewarded formats and the other five count as interstitial-like.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The status of an ad unit, and the value passed to result callbacks. The misspelt member names are
// the names analytics has always received.
enum class AdEvent : std::int32_t {
  None = 0,
  LoadRequest = 1,
  LoadAvaiable = 2,
  LoadNotAvaiable = 3,
  LoadNoInternet = 4,
  LoadTimeOut = 5,
  Offer = 6,
  ShowRequest = 7,
  Show = 8,
  ShowFailed = 9,
  ShowSuccess = 10,  // the ad counts as watched: the only value on which callers grant rewards
  ShowNoInternet = 11,
  ShowNotAvailable = 12,
  ShowNotTime = 13,  // a gate refused the request
  Click = 14,
  Close = 15,
  Cancel = 16,
  Exception = 17,
};

enum class AdType : std::int32_t {
  Inter = 0,
  Reward = 1,
  Banner = 2,
  AppOpen = 3,
  Mrec = 4,
  RewardInter = 5,
  InterOpen = 6,
  MrecOpen = 7,
  MrecInter = 8,
  InGame = 9,
  Native = 10,
  NativeInter = 11,
};

// A flags enumeration: the settings' network selector also uses IRON | ADMOB (5) and MAX | ADMOB (6);
// everything else works on single networks.
enum class AdMediation : std::int32_t {
  NONE = 0,
  IRON = 1,
  MAX = 2,
  ADMOB = 4,
};

enum class BannerPos : std::int32_t {
  None = 0,
  Center = 1,
  TopCenter = 2,
  BottomCenter = 3,
  LeftCenter = 4,
  RightCenter = 5,
};

// An offset from a BannerPos anchor in whole dp (x to the right, y up).
struct AdPositionOffset {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend constexpr bool operator==(const AdPositionOffset&, const AdPositionOffset&) = default;
};

constexpr AdMediation operator|(AdMediation a, AdMediation b) {
  return static_cast<AdMediation>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

// The result callback of every ad request: (status, format actually served). It may be empty and may
// be called several times for one request.
using AdResultCallback = std::function<void(AdEvent, AdType)>;

// Member names. A value without a member prints as its number; a combination of AdMediation flags
// prints as its members joined by ", " (as "IRON, ADMOB").
std::string Name(AdEvent value);
std::string Name(AdType value);
std::string Name(AdMediation value);
std::string Name(BannerPos value);

// A member by its exact name; none for anything else.
std::optional<AdMediation> ParseAdMediation(std::string_view name);
std::optional<BannerPos> ParseBannerPos(std::string_view name);

bool IsFullScreen(AdType type);
bool IsRewarded(AdType type);           // Reward, RewardInter
bool IsInterstitialLike(AdType type);   // full-screen and not rewarded

// Calls the callback when there is one.
void CallResult(const AdResultCallback& callback, AdEvent event, AdType type);
