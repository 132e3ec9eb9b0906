/*
 * Plays the game unattended and keeps a tally of what happened. BeforeFrame runs once a frame: it
 * measures waits and distance, presses popups and end screens, and hands the car to a mission
 * pilot or to the police chase according to the controller's state. Event handlers registered in
 * the constructor do the counting of accepted missions, results and coins, and also set the exit
 * that BeforeFrame later presses. Clicks are spaced out by frame count, while time-outs run on the
 * real-time clock.
 */
#include "content/autoplay/SessionPlayer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "cars/Player.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "cars/WayPointContainer.hpp"
#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/StageLevel.hpp"
#include "data/UserData.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/GameStateManager.hpp"
#include "gameplay/LevelMap.hpp"
#include "gameplay/QuestController.hpp"
#include "gameplay/QuestMap.hpp"
#include "gameplay/QuestZone.hpp"
#include "gameplay/level/ColliderInsideChecker.hpp"
#include "gameplay/police/CarSwaper.hpp"
#include "gameplay/police/PoliceStation.hpp"
#include "ui/missions/UIMissionReward.hpp"
#include "ui/missions/UIRequestMission.hpp"
#include "vehicle/InputManager.hpp"

namespace autoplay {
namespace {

using engine::Vector3;
using State = GameplayController::State;

// Popups the game may show at any time, pressed by name when they are up: the start-up's
// birth-year screen, the first-vehicle choice, the revive offer (declined), the repair of a badly
// damaged car (the free one, for a video).
constexpr const char* kPopupButtons[] = {
    "BirthYear/YearConfirm",
    "PopupSelectFTUE/Vehicle00/ButtonBuySoft",
    "UIRevice/ButtonNoThanks",
    "PopupCashedUp/ButtonRepairByAds",
};
// Frames between presses of the same screen, as a hand would.
constexpr int kPressFrames = 6;
// Frames between looks for the popups that may show at any time.
constexpr int kPopupFrames = 30;
// Seconds to reach a patrol car, and to shake off the chase.
constexpr float kChaseApproachSeconds = 90.0f;
constexpr float kChaseFleeSeconds = 180.0f;
// Added to the flee time: a chase is reported as stuck once it has lasted more than 180 + 120 =
// 300 seconds.
constexpr float kCaughtSeconds = 120.0f;

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Waits, budgets and chase times are measured on this clock; the log's time stamps and the
// summary's game time use the scaled game time instead.
double Now() { return engine::Runtime::Current().time().realtimeSinceStartup; }

const char* StateName(State state) {
  switch (state) {
    case State::None: return "None";
    case State::Init: return "Init";
    case State::FreeRun: return "FreeRun";
    case State::AcceptQuest: return "AcceptQuest";
    case State::DoingQuest: return "DoingQuest";
    case State::MissionCompleted: return "MissionCompleted";
    case State::CaptureSpeed: return "CaptureSpeed";
    case State::MissionFailed: return "MissionFailed";
    case State::QuitMission: return "QuitMission";
  }
  return "?";
}

// Without a controller this gives None, for which BeforeFrame lets go of the controls.
State ControllerState() {
  const GameplayController* controller = GameplayController::instance();
  return controller ? controller->currentState() : State::None;
}

bool Press(const char* path) { return static_cast<bool>(engine::ui::UiDriver::TryClick(path)); }

// How long the game may sit in a state before it counts as stuck (unscaled seconds).
double TimeOut(GameState game, State controller) {
  if (game == GameState::Complete || game == GameState::GameOver) return 60.0;
  if (game != GameState::Play) return 180.0;
  switch (controller) {
    case State::AcceptQuest: return 30.0;
    // The extra minute lets DriveMission give up at the end of its budget before the wait counts
    // as stuck.
    case State::DoingQuest: return SessionPlayer::kMissionBudgetSeconds + 60.0;
    case State::MissionCompleted:
    case State::MissionFailed:
    case State::QuitMission: return 15.0;
    // Free driving and the remaining states may last as long as they like during play, because no
    // finite wait exceeds infinity.
    default: return std::numeric_limits<double>::infinity();
  }
}

// The route of a mission map from the point nearest ahead of the car, twice round for a loop.
std::vector<Vector3> RouteAhead(const WayPointContainer& route, const engine::Transform& car) {
  std::vector<Vector3> points;
  for (const auto& point : route.points)
    if (point) points.push_back(point->position());
  // An empty result tells PlanMission to fall back on a path chosen by game mode.
  if (points.size() < 2) return {};
  std::size_t start = 0;
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector3 to = Flat(points[i] - car.position());
    // The dot product keeps only points more than about half a metre ahead of the car. If there
    // are none, start stays 0 and the route is taken from its first point.
    if (Vector3::Dot(to, Flat(car.forward())) > 0.5f && to.magnitude() < nearest) {
      nearest = to.magnitude();
      start = i;
    }
  }
  // The path begins with the rest of the current lap. For a loop of 10 points starting at index 3,
  // that is 7 points, and the two added laps make 27.
  std::vector<Vector3> path(points.begin() + static_cast<std::ptrdiff_t>(start), points.end());
  if (route.isLoopPath)
    for (int lap = 0; lap < 2; ++lap) path.insert(path.end(), points.begin(), points.end());
  return path;
}

// Straight on from the car for `meters`.
std::vector<Vector3> Ahead(const engine::Transform& car, float meters) {
  const Vector3 at = car.position();
  const Vector3 forward = Flat(car.forward()).normalized();
  // The first point is the car's own position, which the pilot skips at once as reached; the
  // middle point gives the last leg its direction.
  return {at, at + forward * (meters * 0.5f), at + forward * meters};
}

// The reset point of the city farthest from every chase car; `at` without one.
Vector3 Refuge(Vector3 at, const PoliceStation::State& police) {
  Vector3 best = at;
  // Starts below any possible distance, so the first valid point is accepted even when a chaser
  // stands right on it.
  float bestGap = -1.0f;
  const ::LevelMap* city = GameplayController::LevelMap();
  if (!city) return best;
  for (const auto& point : city->resetPoints) {
    if (!point) continue;
    // For each point only the closest chaser matters, and the point with the largest such gap
    // wins. Chasers 40 m and 200 m away give a gap of 40. With no chasers the gap keeps its
    // maximum, and the first valid point is chosen.
    float gap = std::numeric_limits<float>::max();
    for (const auto& chaser : police.activePoliceCars)
      if (chaser) gap = std::min(gap, Flat(chaser->transform()->position() - point->position()).magnitude());
    if (gap > bestGap) {
      bestGap = gap;
      best = point->position();
    }
  }
  return best;
}

}  // namespace

std::string SessionSummary::Describe(double realSeconds) const {
  std::string modeList;
  for (const std::string& mode : modes) modeList += (modeList.empty() ? "" : ", ") + mode;
  std::string text = fmt::format(
      "missions: {} offered, {} accepted, {} played to a result, {} won, {} quit (modes: {})\n"
      "police: {} chases, {} escaped\n"
      "coins: {} earned, {} spent, wallet {} -> {}; {} rewarded videos\n"
      "distance driven: {:.2f} km\n"
      "frames: {}, game time {:.1f} s",
      offers, accepted, results, won, quit, modeList.empty() ? "none" : modeList, chases, escapes, earned, spent,
      walletStart, wallet, rewardedVideos, distanceMeters / 1000.0, frames, gameSeconds);
  // A negative value leaves the real time out. Zero is printed with a factor of 0.0 to avoid
  // dividing by it; 600 game seconds in 60 real ones give 10.0x.
  if (realSeconds >= 0.0)
    text += fmt::format(", real time {:.1f} s ({:.1f}x real time)", realSeconds,
                        realSeconds > 0.0 ? gameSeconds / realSeconds : 0.0);
  if (stuck > 0) text += fmt::format("\nstuck: {} waits past their time-out", stuck);
  return text;
}

SessionPlayer::SessionPlayer(LogLine log) : log_(std::move(log)) {
  // The handlers capture this, and the same pointer is the key under which the destructor removes
  // them. The player must therefore stay at one address while it is subscribed.
  GameplayController::OnStateChanged().Add(this, [this](State current, State last) { OnControllerState(current, last); });
  GameStateManager::OnGameStateChanged().Add(
      this, [this](GameState current, GameState last, const GameStateData& data) { OnGameState(current, last, data); });
  UserDataBase::OnSoftCurrencyChanged().Add(
      this, [this](std::int32_t changed, std::int32_t balance) { OnWallet(changed, balance); });
}

SessionPlayer::~SessionPlayer() {
  // Without these removals the static events would go on calling into a destroyed object.
  GameplayController::OnStateChanged().Remove(this);
  GameStateManager::OnGameStateChanged().Remove(this);
  UserDataBase::OnSoftCurrencyChanged().Remove(this);
}

void SessionPlayer::Log(const std::string& line) const {
  if (log_) log_(fmt::format("{:7.1f}s  {}", engine::Runtime::Current().time().time, line));
}

void SessionPlayer::OnControllerState(State current, State last) {
  Log(fmt::format("state {} -> {}", StateName(last), StateName(current)));
  // Leaving the mission drops its pilot, so the next one plans a new path and starts its own time
  // budget.
  if (current != State::DoingQuest) pilot_.reset();
  // Counted where the game takes the mission on, so one the offer's count-down accepted counts too.
  if (current == State::AcceptQuest) ++summary_.accepted;
}

void SessionPlayer::OnGameState(GameState current, GameState, const GameStateData& data) {
  if (current != GameState::Complete && current != GameState::GameOver) return;
  // Ending states that carry no mission result are not counted.
  const auto* result = data.As<GameplayController::MissionResultData>();
  if (!result) return;
  const bool won = current == GameState::Complete;
  ++summary_.results;
  if (won) ++summary_.won;
  summary_.modes.insert(ToString(result->questType));
  // Every other win is tripled by a rewarded video.
  exit_ = won && summary_.won % 2 == 0 ? EndScreenExit::WatchAd : EndScreenExit::Next;
  if (exit_ == EndScreenExit::WatchAd) ++summary_.rewardedVideos;
  Log(fmt::format("result: {} ({}) {}, place {}, reward {}, bonus {}{}", result->questTitle,
                  ToString(result->questType), won ? "won" : "lost", result->rank + 1, result->reward, result->bonus,
                  exit_ == EndScreenExit::WatchAd ? "; a rewarded video for more" : ""));
}

void SessionPlayer::OnWallet(std::int32_t, std::int32_t balance) {
  // Until BeforeFrame has read the starting balance there is nothing to compare with, so earlier
  // changes are ignored.
  if (!walletKnown_) return;
  // The change is worked out from the balance remembered here and not from the event's own figure,
  // which keeps earnings and spending in step with the two wallet totals. Going from 500 to 380
  // gives -120, and subtracting that adds 120 to the spending.
  const int delta = balance - balance_;
  balance_ = balance;
  summary_.wallet = balance;
  if (delta > 0) summary_.earned += delta;
  if (delta < 0) summary_.spent -= delta;
  if (delta != 0) Log(fmt::format("wallet {:+} -> {}", delta, balance));
}

bool SessionPlayer::ChaseWanted() const {
  // One chase falls due at kFirstChaseAfter results and one more after each further
  // kMissionsPerChase, by whole-number division. A chase is counted when it starts, so the check
  // on chase_ below is what keeps a running one wanted.
  const int due = summary_.results >= kFirstChaseAfter
                      ? 1 + (summary_.results - kFirstChaseAfter) / kMissionsPerChase
                      : 0;
  return chase_ != Chase::None || summary_.chases < due;
}

void SessionPlayer::BeforeFrame() {
  ++summary_.frames;
  summary_.gameSeconds = engine::Runtime::Current().time().time;
  const double now = Now();
  // The opening balance is taken once, as soon as the user data is loaded, and later changes are
  // measured from it.
  if (!walletKnown_ && DataManager::IsLoaded() && DataManager::UserData()) {
    walletKnown_ = true;
    balance_ = summary_.walletStart = summary_.wallet = DataManager::UserData()->totalSoftCurrency();
  }
  // Done before the early returns below, so that waits in menus, loading and result screens are
  // watched too.
  WatchWaits(now);
  PlayerControllerBase* car = Player::playerController();
  TrackDistance(car);

  const bool pressNow = summary_.frames - lastPress_ >= kPressFrames;
  // The interval restarts whether or not a button is found, so every kind of timed press shares
  // one rhythm.
  if (pressNow) lastPress_ = summary_.frames;
  if (summary_.frames % kPopupFrames == 0) PressPopups();
  // The end screens come first: the car is let go and nothing below runs until the result state is
  // left.
  if (InResult()) {
    ReleaseControls();
    if (pressNow) PressEndScreen(exit_);
    return;
  }
  if (GameStateManager::CurrentState() != GameState::Play || !car) return;
  // Once the popup has closed, the next one may be answered again.
  if (!UIMissionReward::isShow()) rewardTaken_ = false;
  if (pressNow && UIMissionReward::isShow()) TakeMissionReward();
  if (pressNow && UIRequestMission::isShow()) TakeOffer();
  switch (ControllerState()) {
    case State::DoingQuest: DriveMission(*car, now); break;
    case State::FreeRun:
      if (ChaseWanted()) {
        DriveChase(*car, now);
      } else {
        ReleaseControls();
      }
      break;
    default: ReleaseControls(); break;
  }
}

void SessionPlayer::WatchWaits(double now) {
  const GameState game = GameStateManager::CurrentState();
  const State controller = ControllerState();
  const std::string what = fmt::format("{} / {}", ToString(game), StateName(controller));
  // A wait is identified by the pair of state names. Any change of either restarts the clock and
  // allows a new report, while an unchanged pair is reported as stuck only once.
  if (what != waiting_) {
    waiting_ = what;
    waitingSince_ = now;
    waitReported_ = false;
    return;
  }
  if (!waitReported_ && now - waitingSince_ > TimeOut(game, controller)) {
    waitReported_ = true;
    ++summary_.stuck;
    Log(fmt::format("stuck: {} for {:.0f} s", what, now - waitingSince_));
  }
}

void SessionPlayer::PressPopups() {
  for (const char* button : kPopupButtons)
    if (Press(button)) Log(fmt::format("pressed {}", button));
}

void SessionPlayer::TakeOffer() {
  UIRequestMission* offer = UIRequestMission::instance();
  const QuestZone* zone = offer ? offer->questZone() : nullptr;
  const StageLevel* level = zone ? zone->CurrentLevel() : nullptr;
  // Put together before the press, since accepting or declining may change the offer. Anything
  // missing along the way shows as "?".
  const std::string what = fmt::format("{} of {}", level ? level->id : "?", zone ? zone->stageID : "?");
  // While a chase is due or running, offers are turned down so that the car stays in free driving.
  // An offer is counted only when its button could be pressed.
  if (ChaseWanted()) {
    if (Press("PopupRequestMission/ButtonDecline")) {
      ++summary_.offers;
      Log("offer: " + what + ", declined for a police chase");
    }
  } else if (Press("PopupRequestMission/ButtonAccept")) {
    ++summary_.offers;
    Log("offer: " + what + ", accepted");
  }
}

void SessionPlayer::TakeMissionReward() {
  const UIMissionReward* popup = UIMissionReward::instance();
  if (!popup || rewardTaken_) return;
  // Alternates by the number of escapes: after the first the video is chosen, after the second the
  // plain reward.
  const bool video = summary_.escapes % 2 == 1;
  const auto& reward = popup->rewardData();
  if (Press(video ? "PopupMissionReward/ButtonScale" : "PopupMissionReward/ButtonNormal")) {
    // The popup can stay up for some frames after the press; this flag stops it from being
    // answered and counted twice.
    rewardTaken_ = true;
    if (video) ++summary_.rewardedVideos;
    Log(fmt::format("reward popup: {} for {}, {}", reward.reward, ToString(reward.type),
                    video ? "a rewarded video for more" : "taken"));
  }
}

void SessionPlayer::PlanMission(const PlayerControllerBase& car) {
  const engine::Transform& body = *car.transform();
  const auto* quests = dynamic_cast<const QuestController*>(car.questController());
  const QuestMap* map = quests ? quests->questMap.get() : nullptr;
  const StageLevel* quest = GameplayController::currentMainQuest();
  // The current main quest decides the mode, and the controller's general mode is used only
  // without one.
  const GameMode mode = quest ? quest->mode : GameplayController::Mode();
  std::vector<Vector3> path;
  float speed = 60.0f;
  bool stop = false;
  // A map with way points takes precedence over the mode: its route is driven at the default 60
  // km/h without stopping at the end.
  if (map && map->WayPoint) path = RouteAhead(*map->WayPoint, body);
  if (path.empty()) {
    switch (mode) {
      case GameMode::JumpCrash: path = Ahead(body, 180.0f), speed = 85.0f; break;
      case GameMode::Megaramp: path = Ahead(body, 182.0f), speed = 85.0f, stop = true; break;
      case GameMode::Parking: {
        path = Ahead(body, 50.0f), speed = 30.0f, stop = true;
        // Each bay found replaces the path, so the last one counts. With no bay the 50 m straight
        // remains.
        for (const ColliderInsideChecker* bay : engine::FindObjectsOfType<ColliderInsideChecker>())
          path = {body.position(), Flat(bay->transform()->position())};
        break;
      }
      default: path = Ahead(body, 60.0f), stop = true; break;
    }
  }
  // Logged before the path is moved into the pilot, as its size could not be relied on afterwards.
  Log(fmt::format("driving the {} mission: {} points at {:.0f} km/h", ToString(mode), path.size(), speed));
  pilot_ = std::make_unique<PathPilot>(std::move(path), speed, stop);
}

void SessionPlayer::DriveMission(PlayerControllerBase& car, double now) {
  // A missing pilot marks the first frame of a mission, so planning and the start of the time
  // budget happen together.
  if (!pilot_) {
    PlanMission(car);
    missionSince_ = now;
  }
  // The pilot's return value is not needed: the mission ends when the game changes state, and
  // until then the pilot keeps writing the controls.
  pilot_->Drive(car);
  // Over budget, the skip button is tried at most once a second, and giving up is counted only
  // when the press lands.
  if (now - missionSince_ > kMissionBudgetSeconds && now - lastQuitPress_ > 1.0) {
    lastQuitPress_ = now;
    if (Press("ButtonSkip")) {
      ++summary_.quit;
      Log(fmt::format("gave up the mission after {:.0f} s", now - missionSince_));
    }
  }
}

void SessionPlayer::DriveChase(PlayerControllerBase& car, double now) {
  const Vector3 at = car.transform()->position();
  const PoliceStation::State& police = PoliceStation::state();
  // The chase moves from None to Approach, on to Flee once the police react, and back to None at
  // the end. The fall-through lets the approach begin driving in the same frame in which it is set
  // up.
  switch (chase_) {
    case Chase::None:
      // A new game lets the police chase only after its cooldown.
      if (engine::Runtime::Current().time().time < PoliceStation::kChaseCooldown + 1.0f) return ReleaseControls();
      chase_ = Chase::Approach;
      chaseSince_ = now;
      ++summary_.chases;
      street_.Replan();
      Log("police: heading for a patrol car to ram");
      [[fallthrough]];
    case Chase::Approach: {
      if (car.isChased) {
        chase_ = Chase::Flee;
        chaseSince_ = now;
        Log("police: the chase is on");
        return;
      }
      // The nearest patrol car, looked for again twice a second.
      if (!patrol_ || patrol_->IsPoliceForm() || summary_.frames % 30 == 0) {
        CarSwaper* nearest = nullptr;
        // Cars already in their police form are passed over; among the rest the nearest on the
        // ground plane is kept.
        for (CarSwaper* each : engine::FindObjectsOfType<CarSwaper>())
          if (!each->IsPoliceForm() && (!nearest || Flat(each->transform()->position() - at).magnitude() <
                                                        Flat(nearest->transform()->position() - at).magnitude()))
            nearest = each;
        patrol_ = nearest;
      }
      const CarSwaper* nearest = patrol_.get();
      if (!nearest || now - chaseSince_ > kChaseApproachSeconds) {
        // A failed approach keeps its place in the chase count, so another attempt waits until
        // ChaseWanted finds one more due.
        chase_ = Chase::None;
        Log(nearest ? "police: no patrol car reached in time" : "police: no patrol car in the city");
        return ReleaseControls();
      }
      const engine::Transform& target = *nearest->transform();
      const bool close = Flat(target.position() - at).magnitude() < 25.0f;
      // From afar the aim is 10 m in front of the patrol car at 70 km/h, to meet it as it moves.
      // Within 25 m it is the car itself at 40 km/h.
      street_.DriveToward(car, target.position() + target.forward() * (close ? 0.0f : 10.0f), close ? 40.0f : 70.0f);
      return;
    }
    case Chase::Flee: {
      // The police's own state ends the chase. It counts as an escape only if the car had not
      // already stopped for them.
      if (!police.isUpdatePolices) {
        chase_ = Chase::None;
        if (surrendered_) {
          Log(fmt::format("police: the chase ended with the car stopped, after {:.0f} s", now - chaseSince_));
        } else {
          ++summary_.escapes;
          Log(fmt::format("police: escaped after {:.0f} s", now - chaseSince_));
        }
        // Cleared together so that the next chase starts without an old surrender, stuck report or
        // refuge.
        surrendered_ = chaseStuck_ = hasRefuge_ = false;
        return ReleaseControls();
      }
      // A chase the car cannot shake off ends with the car standing for the police.
      if (surrendered_ || now - chaseSince_ > kChaseFleeSeconds) {
        if (!surrendered_) Log("police: still chased; the car stops");
        surrendered_ = true;
        // The police end a chase with the car standing in their midst; one that goes on is stuck.
        if (now - chaseSince_ > kChaseFleeSeconds + kCaughtSeconds && !chaseStuck_) {
          chaseStuck_ = true;
          ++summary_.stuck;
          Log(fmt::format("stuck: a police chase for {:.0f} s", now - chaseSince_));
        }
        ReleaseControls();
        // Must follow ReleaseControls, which sets the brake to zero; here it is pressed fully to
        // hold the car still.
        vehicle::InputManager::inputs()->brakeInput = 1.0f;
        return;
      }
      // Toward whichever of the city's reset points is farthest from every chaser, kept until the
      // car reaches it: changing course all the time only lets the chasers close in.
      if (!hasRefuge_ || Flat(refuge_ - at).magnitude() < 20.0f) {
        // The refuge is chosen from where the chasers are now and replaced only within 20 m of it,
        // when the street route is planned anew.
        refuge_ = Refuge(at, police);
        hasRefuge_ = true;
        street_.Replan();
      }
      street_.DriveToward(car, refuge_, 120.0f);
      return;
    }
  }
}

void SessionPlayer::TrackDistance(const PlayerControllerBase* car) {
  if (!car) {
    // Forgetting the position means that a car appearing later, perhaps elsewhere, does not add
    // the gap to the distance.
    hasLastPosition_ = false;
    return;
  }
  const Vector3 at = car->transform()->position();
  // A jump of more than a few metres in a frame is the car put somewhere, not driven.
  if (hasLastPosition_) {
    const float step = Flat(at - lastPosition_).magnitude();
    // Steps of 5 m or more are left out; at 60 frames a second that would be 1080 km/h or above.
    if (step < 5.0f) summary_.distanceMeters += step;
  }
  // Updated after a jump as well, so measuring goes on from the new place.
  lastPosition_ = at;
  hasLastPosition_ = true;
}

}  // namespace autoplay
