/*
 * Keeps a short list of full-screen units and the stage each is in, so callers can ask whether an
 * ad is up or has just closed. OnStatus replaces a unit's entry as statuses arrive; the two
 * queries first drop entries that are too old, so expiry and its warning happen only when somebody
 * asks.
 */
#include "ads/AdsUnitsOnScreen.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"

namespace {

enum class Stage { AboutToShow, OnScreen, Closed };

struct Unit {
  AdMediation mediation;
  AdType type;
  Stage stage;
  double since;  // real time of the status that set the stage
};

struct Statics {
  // Holds at most one entry per network and format, because OnStatus erases the old one before it
  // adds another.
  std::vector<Unit> units;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

const char* StageName(Stage stage) {
  switch (stage) {
    case Stage::AboutToShow: return "ShowRequest";
    case Stage::OnScreen: return "Show";
    case Stage::Closed: return "Close";
  }
  return "";
}

double TimeOut(Stage stage) {
  // About to show and closed share the shorter limit.
  return stage == Stage::OnScreen ? AdsUnitsOnScreen::kOnScreenTimeOutSeconds : AdsUnitsOnScreen::kAnswerTimeOutSeconds;
}

// Drops the units that have gone quiet for longer than their stage allows.
void Expire() {
  std::vector<Unit>& units = statics().units;
  const double now = Now();
  std::erase_if(units, [now](const Unit& u) {
    // The limit itself counts as expired: a unit closed at 100.0 still counts at 109.9 and is
    // released at 110.0.
    if (now - u.since < TimeOut(u.stage)) return false;
    engine::Debug::LogWarning("[AdsManager] " + Name(u.mediation) + " " + Name(u.type) + " " + StageName(u.stage) +
                              ": no status from the unit --> RELEASED");
    return true;
  });
}

bool Any(Stage a, Stage b) {
  Expire();
  const std::vector<Unit>& units = statics().units;
  return std::any_of(units.begin(), units.end(), [=](const Unit& u) { return u.stage == a || u.stage == b; });
}

}  // namespace

void AdsUnitsOnScreen::OnStatus(AdMediation mediation, AdType type, AdEvent event, bool facadeRequest) {
  if (event == AdEvent::ShowRequest && facadeRequest) return;
  std::vector<Unit>& units = statics().units;
  const auto unit = std::find_if(units.begin(), units.end(),
                                 [=](const Unit& u) { return u.mediation == mediation && u.type == type; });
  // A success that comes after the unit's close (a late reward) does not put its ad back on screen.
  if (event == AdEvent::ShowSuccess && (unit == units.end() || unit->stage == Stage::Closed)) return;
  // The late-success test above needs the old stage, so the erase comes after it; the iterator is
  // invalid from here on.
  if (unit != units.end()) units.erase(unit);
  switch (event) {
    case AdEvent::ShowRequest: units.push_back({mediation, type, Stage::AboutToShow, Now()}); break;
    case AdEvent::Show:
    // A success while the ad is up also renews its time, so the on-screen limit starts again.
    case AdEvent::ShowSuccess: units.push_back({mediation, type, Stage::OnScreen, Now()}); break;
    case AdEvent::Close: units.push_back({mediation, type, Stage::Closed, Now()}); break;
    // The entry is already erased, so any other status leaves the unit without a stage.
    default: break;
  }
}

bool AdsUnitsOnScreen::Showing() { return Any(Stage::AboutToShow, Stage::OnScreen); }

bool AdsUnitsOnScreen::JustClosed() { return Any(Stage::Closed, Stage::Closed); }
