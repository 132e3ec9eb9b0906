#pragma once
// A whole play session without a person at the screen: the player the `tarmac --autoplay` run and
// the session test hand the game to. Called before every frame, it does what a player would: it
// presses the start-up's and the game's popups through the UI driver (by name, each one optional),
// takes every mission offer in free roam, drives the mission to its result through the touch
// controls and the real physics, presses through the end screens (a rewarded video on every other
// win), and every few missions rams a police car and escapes the chase. The ads come from the ad
// networks where the game asks for them.
//
// It writes a readable line for each thing that happens (states, offers, results, wallet changes,
// chases) and keeps the session's summary. It also watches that the game never waits for ever: a
// state that lasts past its time-out is logged as stuck and counted.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "content/autoplay/EndScreens.hpp"
#include "content/autoplay/PathPilot.hpp"
#include "content/autoplay/StreetDriver.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector.hpp"
#include "framework/GameStateData.hpp"
#include "gameplay/GameplayController.hpp"

class CarSwaper;
class PlayerControllerBase;

namespace autoplay {

struct SessionSummary {
  int offers = 0;
  int accepted = 0;  // missions the game took on
  int results = 0;  // missions played to their result
  int won = 0;
  int quit = 0;     // missions the player gave up on
  int chases = 0;
  int escapes = 0;
  int rewardedVideos = 0;  // rewarded videos the player asked for
  std::int64_t earned = 0;  // soft currency credited
  std::int64_t spent = 0;   // soft currency debited
  int walletStart = 0;
  int wallet = 0;
  double distanceMeters = 0.0;
  std::int64_t frames = 0;
  double gameSeconds = 0.0;
  int stuck = 0;  // waits past their time-out
  std::set<std::string> modes;  // modes played to a result

  // The closing lines; the real time (and the speed over it) only when given.
  std::string Describe(double realSeconds = -1.0) const;
};

class SessionPlayer {
 public:
  using LogLine = std::function<void(const std::string&)>;

  // A chase is wanted after the 2nd mission and then after every 5th.
  static constexpr int kFirstChaseAfter = 2;
  static constexpr int kMissionsPerChase = 5;
  // Game seconds a mission may run before the player quits it.
  static constexpr float kMissionBudgetSeconds = 150.0f;

  explicit SessionPlayer(LogLine log);
  ~SessionPlayer();
  SessionPlayer(const SessionPlayer&) = delete;
  SessionPlayer& operator=(const SessionPlayer&) = delete;

  // This frame's touches and presses; call before every frame.
  void BeforeFrame();

  const SessionSummary& summary() const { return summary_; }

 private:
  enum class Chase { None, Approach, Flee };

  void Log(const std::string& line) const;
  void OnControllerState(GameplayController::State current, GameplayController::State last);
  void OnGameState(GameState current, GameState last, const GameStateData& data);
  void OnWallet(std::int32_t changed, std::int32_t balance);

  void WatchWaits(double now);
  void PressPopups();
  void TakeOffer();
  void TakeMissionReward();
  void DriveMission(PlayerControllerBase& car, double now);
  void PlanMission(const PlayerControllerBase& car);
  void DriveChase(PlayerControllerBase& car, double now);
  void TrackDistance(const PlayerControllerBase* car);
  bool ChaseWanted() const;

  LogLine log_;
  SessionSummary summary_;
  bool walletKnown_ = false;
  int balance_ = 0;

  // The wait being watched: what it is and when it began (unscaled seconds).
  std::string waiting_;
  double waitingSince_ = 0.0;
  bool waitReported_ = false;

  std::unique_ptr<PathPilot> pilot_;
  double missionSince_ = 0.0;
  double lastQuitPress_ = -1.0;
  EndScreenExit exit_ = EndScreenExit::Next;
  std::int64_t lastPress_ = 0;

  bool rewardTaken_ = false;  // the reward popup on screen was pressed

  Chase chase_ = Chase::None;
  double chaseSince_ = 0.0;
  StreetDriver street_;
  bool surrendered_ = false;       // the chase went on too long: the car stands
  bool chaseStuck_ = false;
  engine::Ref<CarSwaper> patrol_;
  bool hasRefuge_ = false;
  engine::Vector3 refuge_;  // the police car on patrol the chase begins with

  bool hasLastPosition_ = false;
  engine::Vector3 lastPosition_;
};

}  // namespace autoplay
