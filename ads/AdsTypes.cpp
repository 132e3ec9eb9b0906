/*
 * Turns the advertising enums into text and back, and sorts ad formats into classes. The event,
 * type and position names come from tables indexed by the enum's number, while networks are flags
 * and go through a list of pairs.
 */
#include "ads/AdsTypes.hpp"

#include <array>
#include <utility>

namespace {

// The position in the table is the enum value, so the order must follow AdEvent. A size larger
// than the list of names would leave null entries, which NameIn must not turn into a string.
constexpr std::array<const char*, 18> kEventNames = {
    "None",           "LoadRequest", "LoadAvaiable", "LoadNotAvaiable", "LoadNoInternet", "LoadTimeOut",
    "Offer",          "ShowRequest", "Show",         "ShowFailed",      "ShowSuccess",    "ShowNoInternet",
    "ShowNotAvailable", "ShowNotTime", "Click",      "Close",           "Cancel",         "Exception"};

constexpr std::array<const char*, 12> kTypeNames = {"Inter",    "Reward",  "Banner",    "AppOpen",
                                                    "Mrec",     "RewardInter", "InterOpen", "MrecOpen",
                                                    "MrecInter", "InGame", "Native",    "NativeInter"};

constexpr std::array<const char*, 6> kBannerPosNames = {"None",         "Center",     "TopCenter",
                                                        "BottomCenter", "LeftCenter", "RightCenter"};

constexpr std::array<std::pair<AdMediation, const char*>, 3> kNetworks = {
    {{AdMediation::IRON, "IRON"}, {AdMediation::MAX, "MAX"}, {AdMediation::ADMOB, "ADMOB"}}};

template <std::size_t N>
std::string NameIn(const std::array<const char*, N>& names, std::int32_t value) {
  // For AdType, 3 gives "AppOpen", while 12 and -1 are outside the table and print as numbers.
  if (value >= 0 && static_cast<std::size_t>(value) < N) return names[static_cast<std::size_t>(value)];
  return std::to_string(value);
}

}  // namespace

std::string Name(AdEvent value) { return NameIn(kEventNames, static_cast<std::int32_t>(value)); }
std::string Name(AdType value) { return NameIn(kTypeNames, static_cast<std::int32_t>(value)); }
std::string Name(BannerPos value) { return NameIn(kBannerPosNames, static_cast<std::int32_t>(value)); }

std::string Name(AdMediation value) {
  const auto bits = static_cast<std::int32_t>(value);
  if (bits == 0) return "NONE";
  std::string out;
  std::int32_t known = 0;
  for (const auto& [flag, name] : kNetworks) {
    const auto f = static_cast<std::int32_t>(flag);
    if ((bits & f) == 0) continue;
    known |= f;
    if (!out.empty()) out += ", ";
    out += name;
  }
  // A bit without a name makes the whole value print as a number: 5 gives "IRON, ADMOB", but 9
  // matches only IRON, so known is 1 and the result is "9".
  return known == bits ? out : std::to_string(bits);
}

std::optional<AdMediation> ParseAdMediation(std::string_view name) {
  if (name == "NONE") return AdMediation::NONE;
  // Only single names match; the joined text that Name gives for combined flags does not parse
  // back.
  for (const auto& [flag, text] : kNetworks)
    if (name == text) return flag;
  return std::nullopt;
}

std::optional<BannerPos> ParseBannerPos(std::string_view name) {
  for (std::size_t i = 0; i < kBannerPosNames.size(); ++i)
    if (name == kBannerPosNames[i]) return static_cast<BannerPos>(i);
  return std::nullopt;
}

bool IsFullScreen(AdType type) {
  switch (type) {
    case AdType::Inter:
    case AdType::Reward:
    case AdType::AppOpen:
    case AdType::RewardInter:
    case AdType::InterOpen:
    case AdType::MrecInter:
    case AdType::NativeInter:
      return true;
    // MrecOpen lands here despite its name, and so would a format newly added to the enum until it
    // is listed above.
    default:
      return false;
  }
}

bool IsRewarded(AdType type) { return type == AdType::Reward || type == AdType::RewardInter; }

bool IsInterstitialLike(AdType type) { return IsFullScreen(type) && !IsRewarded(type); }

void CallResult(const AdResultCallback& callback, AdEvent event, AdType type) {
  // Calling an empty std::function throws, hence the test.
  if (callback) callback(event, type);
}
