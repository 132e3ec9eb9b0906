// The analytics catalogue as a whole: every declared name, each family expanded over the names its
// placeholders stand for, arrives as a valid name of the service; the names that the 32-character
// cut merges are only those the game accepts; parameter keys stay distinct and within the limits.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ads/AdsTypes.hpp"
#include "data/EnumNames.hpp"
#include "data/GameMode.hpp"
#include "engine/text/Utf8.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/GameState.hpp"
#include "framework/StringExtend.hpp"
#include "services/FirebaseManager.hpp"
#include "services/FirebaseStatus.hpp"

namespace {

// What the service receives for a name sent on a path.
std::string Received(const std::string& sent, AnalyticsPath path) {
  // Direct names go out untouched. The rest are cleaned first and cut second, so the limit counts
  // the characters of the cleaned name: "ad_reward_iron_admob_reward_inter" has 33 and loses its
  // final r.
  if (path == AnalyticsPath::Direct) return sent;
  return engine::text::FirstCharacters(StringExtend::RegexToId(sent), FirebaseManager::kMaxNameLength);
}

// The values are listed by hand at each call, so a new enum value is not covered by these tests
// until it is added to its list.
template <class Enum, class NameOf>
std::vector<std::string> Names(std::initializer_list<Enum> values, NameOf nameOf) {
  std::vector<std::string> names;
  for (Enum v : values) names.push_back(std::string(nameOf(v)));
  return names;
}

// The names each placeholder stands for.
std::map<std::string, std::vector<std::string>> Placeholders() {
  using GS = GameState;
  using GM = GameMode;
  using FS = FirebaseStatus;
  using AT = AdType;
  using AE = AdEvent;
  // The keys must equal the text between the braces in the catalogue, since Expand looks them up
  // by that text.
  std::map<std::string, std::vector<std::string>> p;
  p["GameState"] = Names({GS::None, GS::Main, GS::Load, GS::Init, GS::Ready, GS::Play, GS::Pause, GS::ReviceContinue,
                          GS::ReviceCheckPoint, GS::WaitGameOver, GS::GameOver, GS::WaitComplete, GS::Complete,
                          GS::Restart, GS::Next, GS::Shop, GS::Tutorial, GS::Other},
                         [](GS s) { return ToString(s); });
  p["GameMode"] = Names({GM::Time, GM::Destroy, GM::Trial, GM::JumpDistance, GM::Pvp, GM::Free, GM::Megaramp,
                         GM::Parking, GM::EscapePolice, GM::SpeedCapture, GM::Drift, GM::AirTime, GM::JumpCrash},
                        [](GM m) { return ToString(m); });
  p["FirebaseStatus"] = Names({FS::Checking, FS::Fetching, FS::Success, FS::TimeOut, FS::NoInternet, FS::UnkownError,
                               FS::UnAvailable, FS::Pending},
                              [](FS s) { return ToString(s); });
  p["IAPStatus"] = Names({IAPStatus::Show, IAPStatus::Click, IAPStatus::Success, IAPStatus::Failed},
                         [](IAPStatus s) { return ToString(s); });
  p["AdType"] = Names({AT::Inter, AT::Reward, AT::Banner, AT::AppOpen, AT::Mrec, AT::RewardInter, AT::InterOpen,
                       AT::MrecOpen, AT::MrecInter, AT::InGame, AT::Native, AT::NativeInter},
                      [](AT t) { return Name(t); });
  p["AdEvent"] = Names({AE::LoadRequest, AE::LoadAvaiable, AE::LoadNotAvaiable, AE::LoadNoInternet, AE::LoadTimeOut,
                        AE::Offer, AE::ShowRequest, AE::Show, AE::ShowFailed, AE::ShowSuccess, AE::ShowNoInternet,
                        AE::ShowNotAvailable, AE::ShowNotTime, AE::Click, AE::Close, AE::Cancel, AE::Exception},
                       [](AE e) { return Name(e); });
  // These names are written out as text rather than taken from an enum, so they have to be kept in
  // step by hand with what the senders pass.
  p["UpdateAvailability"] = {"Unknown", "UpdateNotAvailable", "UpdateAvailable", "DeveloperTriggeredUpdateInProgress"};
  p["UpdateErrorCode"] = {"NoError", "NoErrorPartiallyAllowed", "ErrorUnknown", "ErrorApiNotAvailable",
                          "ErrorInvalidRequest", "ErrorUpdateUnavailable", "ErrorUpdateNotAllowed",
                          "ErrorDownloadNotPresent", "ErrorUpdateInProgress", "ErrorInternalError",
                          "ErrorUserCanceled", "ErrorUpdateFailed", "ErrorPlayStoreNotFound", "ErrorAppNotOwned"};
  p["ConsentStatus"] = {"Unknown", "NotRequired", "Required", "Obtained"};
  p["Bool"] = {"True", "False"};
  // The empty suffix lets the purchase family also stand for the name without a product, which is
  // what PurchaseEvent("Show", "") builds.
  p["ProductSuffix"] = {"", "coins_100", "removeads"};
  // Drops the first eleven characters of each milestone name, leaving the part that stands in for
  // the placeholder. That prefix must keep its length: substr throws on a name shorter than eleven
  // characters, and a different length would yield wrong names.
  for (const auto& m : AnalyticsEvents::AD_SUCCESS_MILESTONES) p["AdMilestone"].push_back(std::string(m.name).substr(11));
  for (auto s : AnalyticsEvents::REWARD_FALLBACK_SUFFIXES) p["RewardFallbackSuffix"].emplace_back(s);
  for (auto s : AnalyticsEvents::INTER_FALLBACK_SUFFIXES) p["InterFallbackSuffix"].emplace_back(s);
  // The purchase family sends the status lower-cased.
  for (std::string& s : p["IAPStatus"]) s = StringExtend::RegexToId(s);
  return p;
}

// Every name a declaration stands for, its placeholders replaced by each of their names.
std::vector<std::string> Expand(const std::string& pattern) {
  // Built on the first call and shared by the recursive ones.
  static const auto placeholders = Placeholders();
  const std::size_t open = pattern.find('{');
  // The recursion ends here: text without a placeholder stands for itself, and that includes the
  // empty rest after a closing brace.
  if (open == std::string::npos) return {pattern};
  const std::size_t close = pattern.find('}', open);
  const std::string placeholder = pattern.substr(open + 1, close - open - 1);
  const auto values = placeholders.find(placeholder);
  // An unknown placeholder fails the test and expands to nothing, so the other declarations are
  // still checked.
  EXPECT_NE(values, placeholders.end()) << "no names for {" << placeholder << "} in " << pattern;
  if (values == placeholders.end()) return {};
  std::vector<std::string> names;
  // Only the first placeholder is replaced here; the recursion expands the rest, giving every
  // combination. A pattern with both GameState and GameMode yields 18 x 13 = 234 names, with the
  // leftmost placeholder changing slowest.
  for (const std::string& value : values->second)
    for (const std::string& rest : Expand(pattern.substr(close + 1))) names.push_back(pattern.substr(0, open) + value + rest);
  return names;
}

// A declaration with an opening brace is a family; one without is a fixed name, which is held to
// stricter rules below.
bool IsFamily(std::string_view name) { return name.find('{') != std::string_view::npos; }

TEST(AnalyticsCatalogue, EveryNameArrivesAsAValidServiceName) {
  for (const EventDeclaration& e : AnalyticsEvents::Catalogue()) {
    for (const std::string& sent : Expand(std::string(e.name))) {
      const std::string received = Received(sent, e.path);
      // Cleaning could leave nothing of a name, so emptiness is checked on what is received rather
      // than on what was sent.
      EXPECT_FALSE(received.empty()) << e.name;
      EXPECT_LE(received.size(), FirebaseManager::kMaxNameLength) << sent;
      if (!IsFamily(e.name)) {
        // For a general name this fails if the cut removed anything. For a direct name, which is
        // received as sent, it demands that the declaration is already in cleaned form.
        EXPECT_EQ(received, StringExtend::RegexToId(sent)) << "a fixed name is cut: " << sent;
      }
    }
  }
}

// Cutting names to the service's limit merges some names of the long families; nothing in the game
// tells those apart. Any other merge, or one involving a fixed name, would lose events.
TEST(AnalyticsCatalogue, OnlyTheLongFamiliesMergeWhenCut) {
  // Maps each received name to the different names sent for it. As the values are sets, two
  // declarations that send the very same name do not count as a merge.
  std::map<std::string, std::set<std::string>> sentAs;
  std::set<std::string> fixed;
  for (const EventDeclaration& e : AnalyticsEvents::Catalogue()) {
    for (const std::string& sent : Expand(std::string(e.name))) {
      sentAs[Received(sent, e.path)].insert(sent);
      if (!IsFamily(e.name)) fixed.insert(sent);
    }
  }
  // Matched against the start of the received name, after cleaning and cutting. The state family
  // needs this: "gamestate_revicecheckpoint_" already takes 27 characters and leaves five for the
  // mode, so a "_quit" at the end would be lost.
  const std::vector<std::string> tolerated = {"gamestate_", "iau_check_", "iau_update_"};
  for (const auto& entry : sentAs) {
    const std::string& received = entry.first;
    const std::set<std::string>& sent = entry.second;
    if (sent.size() < 2) continue;
    // A fixed name may not take part in a merge even under a tolerated prefix.
    for (const std::string& s : sent) EXPECT_FALSE(fixed.contains(s)) << s << " merges with another name as " << received;
    const bool known = std::any_of(tolerated.begin(), tolerated.end(),
                                   [&](const std::string& prefix) { return received.starts_with(prefix); });
    EXPECT_TRUE(known) << received << " is received for " << sent.size() << " different names, starting with "
                       << *sent.begin() << "; shorten one, or accept the merge here";
  }
}

struct CutCase {
  std::string sent;
  std::string received;
};

// The first row is exactly 32 characters long and arrives whole, which pins the limit from below;
// the next three are longer and lose their tails, and the last is short and is only lower-cased.
TEST(AnalyticsCatalogue, LongFamilyNamesAreCutToTheirFirst32Characters) {
  const std::vector<CutCase> cases = {
      {AnalyticsEvents::QuitMissionEvent("Play", "JumpDistance"), "gamestate_play_jumpdistance_quit"},
      {AnalyticsEvents::AdFallbackEvent("Reward", "_iron_admob_reward_inter"), "ad_reward_iron_admob_reward_inte"},
      {AnalyticsEvents::UpdateCheckEvent("DeveloperTriggeredUpdateInProgress"), "iau_check_developertriggeredupda"},
      {AnalyticsEvents::GameStateEvent("ReviceCheckPoint", "EscapePolice"), "gamestate_revicecheckpoint_escap"},
      {AnalyticsEvents::GameStateEvent("Main"), "gamestate_main"},
  };
  // The general path is used for each row because the direct one returns the name without a cut.
  for (const CutCase& c : cases) EXPECT_EQ(Received(c.sent, AnalyticsPath::General), c.received) << c.sent;
}

// Compares names as they are built, before cleaning or cutting, so a builder that differs from its
// declaration only in letter case or a separator fails here.
TEST(AnalyticsCatalogue, BuiltNamesMatchTheirDeclaredFamilies) {
  std::set<std::string> declared;
  for (const EventDeclaration& e : AnalyticsEvents::Catalogue())
    for (const std::string& sent : Expand(std::string(e.name))) declared.insert(sent);
  // The vector holds std::string, so the milestone used in it must exist: AdSuccessMilestone
  // returns null for a count that is none, and a string cannot be made from null.
  const std::vector<std::string> built = {
      AnalyticsEvents::GameStateEvent("Main"),
      AnalyticsEvents::GameStateEvent("Play", "Drift"),
      AnalyticsEvents::QuitMissionEvent("Play", "Drift"),
      AnalyticsEvents::FetchRemoteDataEvent("UnkownError"),
      AnalyticsEvents::UpdateCheckEvent("UpdateAvailable"),
      AnalyticsEvents::UpdateRequestFailedEvent("ErrorUserCanceled"),
      AnalyticsEvents::UpdateFailedEvent("ErrorUpdateFailed"),
      AnalyticsEvents::PurchaseEvent("Success"),
      AnalyticsEvents::PurchaseEvent("Success", "removeads"),
      AnalyticsEvents::PurchaseEvent("Show", ""),
      AnalyticsEvents::ConsentUpdateSuccessEvent("Obtained"),
      AnalyticsEvents::ConsentUpdateErrorEvent("Required"),
      AnalyticsEvents::ConsentStatusEvent("NotRequired"),
      AnalyticsEvents::ConsentCanRequestEvent(true),
      AnalyticsEvents::ConsentCanRequestEvent(false),
      AnalyticsEvents::AdServedAsEvent("Reward", "Inter"),
      AnalyticsEvents::AdServedAsEvent("Inter", "Reward"),
      AnalyticsEvents::AdOpenEvent("Reward"),
      AnalyticsEvents::AdReadyEvent("Inter"),
      AnalyticsEvents::AdFallbackEvent("Inter", "_admob_reward_inter"),
      AnalyticsEvents::AdSuccessMilestone(25),
  };
  for (const std::string& name : built) EXPECT_TRUE(declared.contains(name)) << name << " is not in the catalogue";
  // The status family is sent lower-cased, and arrives as it was built.
  EXPECT_EQ(AnalyticsEvents::AdStatusEvent("RewardInter", "ShowSuccess"), "ad_rewardinter_showsuccess");
  // Four is not a milestone count, and the answer is a null pointer rather than an empty name.
  EXPECT_EQ(AnalyticsEvents::AdSuccessMilestone(4), nullptr);
}

TEST(AnalyticsCatalogue, ParameterKeysAreDistinctAndWithinTheServiceLimits) {
  for (const EventDeclaration& e : AnalyticsEvents::Catalogue()) {
    // Started afresh for each event, so different events may share a key; only a repeat within one
    // event is an error.
    std::set<std::string> keys;
    for (const EventParameter& p : e.parameters) {
      // Keys follow the path of their event: cleaned on the general one, unchanged on the direct
      // one. Two keys differing only in letter case would therefore collide on the general path
      // alone.
      const std::string received = e.path == AnalyticsPath::General ? StringExtend::RegexToId(p.key) : std::string(p.key);
      // insert reports false in second when the key was already there.
      EXPECT_TRUE(keys.insert(received).second) << e.name << " sends " << received << " twice";
      EXPECT_LE(received.size(), 40u) << e.name << ": " << p.key;
      // Nothing cleans a direct key on its way, so its declaration must already be in the form
      // that cleaning would give.
      if (e.path == AnalyticsPath::Direct) {
        EXPECT_EQ(received, StringExtend::RegexToId(p.key)) << "direct keys go as they stand: " << p.key;
      }
    }
  }
}

TEST(AnalyticsCatalogue, UserPropertiesArriveDistinctAfterLowerCasing) {
  std::set<std::string> received;
  // Properties that differ only in letter case become one after cleaning, and the second insert
  // then fails.
  for (std::string_view property : AnalyticsEvents::kUserProperties)
    EXPECT_TRUE(received.insert(StringExtend::RegexToId(property)).second) << property;
  // Fixed spellings of two received properties, so that a change to the cleaning rules shows up
  // even when all names stay distinct.
  EXPECT_TRUE(received.contains("is_vip"));
  EXPECT_TRUE(received.contains("total_timeplay"));
}

}  // namespace
