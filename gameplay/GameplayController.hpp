#pragma once
// The spine of a play scene: one live controller per scene (`instance`) with its own state machine
// and the mode data of the scene's free-roam level, published once when the scene starts.
//
// Start-up (GameplayStartUp.cpp) builds free roam: the first stage's first level and its map, the
// player's car, the city traffic, then Ready and, 0.5 s later, Play in FreeRun. A first play with a
// configured first mission goes straight to that mission instead; a scene without a car offers the
// first-vehicle choice. In free roam the controller offers the quest zones' missions in turn on a
// timer (GameplayOffers.cpp), paused while the police chase the car. A mission's result
// (GameplayResults.cpp) enters MissionCompleted or MissionFailed, is announced to the end screens
// 2 s later, and the next GameState Play (the result screen's way on) returns to free roam.
//
// Without loaded data the controller sends the app to the first scene and stays inert.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cars/CarControlSetting.hpp"
#include "data/GameMode.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/AnimationCurve.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class GameConfig;
class LevelMap;
class Player;
class PlayerControllerBase;
class QuestZone;
class RacingManager;
class Stage;
class StageLevel;
class UserData;
class VehicleBase;
class WayPointContainer;
namespace engine {
class Transform;
}
namespace Urbix {
class TrafficSystem;
}

class GameplayController : public engine::MonoBehaviour {
 public:
  enum class State : int {
    None = 0,
    Init = 1,
    FreeRun = 2,
    AcceptQuest = 3,
    DoingQuest = 4,
    MissionCompleted = 5,
    CaptureSpeed = 6,
    MissionFailed = 7,
    QuitMission = 8,
  };

  enum class LevelTargetType : int { CompleteTrack = 0, RaceOrder = 1, Time = 2, Destroy = 3, Fly = 4 };

  // One way of grading a run: thresholds (best first) with the stars each is worth. A reversed
  // target counts lower values as better (race places, times).
  class LevelTarget {
   public:
    LevelTargetType target() const { return _target; }
    // Races and times are reversed.
    void set_target(LevelTargetType kind);
    bool isUpdateRevese() const { return _isUpdateRevese; }
    void set_isUpdateRevese(bool on) { _isUpdateRevese = on; }
    float curentValue() const { return _curentValue; }

    // Starts at the worst threshold of a reversed target, before the first of any other.
    void Init();
    // A target whose threshold was missed passes only when optional.
    bool IsPass();
    void UpdateTarget(float value);
    // The first threshold the measured value reaches, or -1.
    void UpdateTarget();
    bool IsCompleted();
    int GetStar() const;
    void SetCompleted() { optional = true; }

    LevelTargetType _target = LevelTargetType::CompleteTrack;
    bool optional = true;
    std::vector<float> values;
    std::vector<int> stars;
    engine::Event<int, float, float> OnTargetUpdate;  // (index, value, process); nothing raises it
    int currentTarget = -1;
    bool isSummary = false;  // judged at the end of a run
    bool isInit = false;

   private:
    bool _isUpdateRevese = false;
    float _curentValue = 0.0f;
  };

  // The mode of the scene's level, its lap count and its grading targets.
  class ModeData {
   public:
    GameMode mode = GameMode::Time;
    int lap = 1;
    std::vector<LevelTarget> targets;
    bool isSummary = false;
    float reveseRaceTime = 0.0f;  // the largest time threshold of the level

    // Builds the targets from the level's missions "complete", "rank_1", "rank_2" and "rank_3".
    void SetupTarget(const StageLevel& level);
    // The highest star of the passing targets; 0 when none passes.
    int GetStar();
    // The track target, when first, passes from now on.
    void CompletedTrack();
    // 1 when every target passes; at the first that does not, -1 for a loss, 0 for a run that may go on.
    int IsPass(bool onlyWinLoss);
    // A track target, plus a place target for races or a 60 s target for timed runs.
    void AddSampleTarget();

   private:
    void SetupMisstion(LevelTarget& target, int star, float value);
  };

  static constexpr int pvpLap = 1;
  static constexpr int challengerLap = 1;
  // Where a car starts when its map has no start point: facing -Z (a half turn about the vertical).
  static constexpr engine::Vector3 cityStartPosition{-50.0f, 0.3f, 411.0f};
  static constexpr engine::Quaternion cityStartRotation{0.0f, -1.0f, 0.0f, 0.0f};

  // The live controller of the play scene, or none.
  static GameplayController* instance();
  // (current, last) on every state change, before the state's reaction.
  static engine::Event<State, State>& OnStateChanged();
  // Once per scene start, with the scene's new mode data.
  static engine::Event<const ModeData&>& OnModeDataChanged();
  // Sets the live controller's state; nothing without one.
  static void SetState(State state);

  State currentState() const { return _currentState; }
  // Setting the current state again does nothing. Otherwise the old state becomes `lastState`,
  // OnStateChanged(new, old) is raised, then the new state's entry reaction runs.
  void set_currentState(State value);
  State lastState = State::None;
  ModeData mode;

  // ---- free roam: start-up, states and timed offers ----
  static constexpr float kReadyToPlaySeconds = 0.5f;
  static constexpr int kOfferAutoAcceptSeconds = 5;
  // Remote settings could bring the offer interval down to nothing: offers (and their ads) every frame.
  static constexpr float kMinOfferInterval = 5.0f;

  // Scene references; the player slot and the racing manager default to the scene's only ones.
  engine::Ref<::LevelMap> levelMap;  // the free-roam map, made at start-up and owned by the controller
  engine::Ref<Player> _player;
  engine::Ref<RacingManager> racingManager;
  float timeOutFree = 180.0f;  // s to the next timed offer in free roam
  engine::Ref<engine::Transform> questObjectsParent;  // "QuestMapHolder": every mission map goes under it
  bool isRestart = false;        // set by a restart, cleared by the next Play
  bool requestTeleport = false;  // a result asks for the car to be put back on the city's roads

  // Raised by no part of the game; listeners show the message.
  static engine::Event<const std::string&>& GameplayMessage();
  // The scene's city traffic; none until the city has traffic.
  static Urbix::TrafficSystem* trafficSystem();
  static void set_trafficSystem(Urbix::TrafficSystem* system);
  // The next quest zone to offer, over the racing manager's zones with a stage; kept for the run.
  static int currentDatasIndex();
  static void set_currentDatasIndex(int index);
  // The mission being played; cleared at start-up and with the controller.
  static StageLevel* currentMainQuest();
  static void set_currentMainQuest(StageLevel* level);

  // Read through the live controller; none (or the defaults) without one.
  static Player* player();
  static PlayerControllerBase* PlayerController();
  static ::LevelMap* LevelMap();
  static GameMode Mode();
  static ModeData* modeData();
  static VehicleBase* vehicleBase();
  static bool forceRepair();
  static State state();
  ::GameConfig* gameConfig() const;
  ::UserData* userData() const;

  // The stage of the catalogue with exactly this id, or none.
  static Stage* GetStage(const std::string& id);
  // The player's car's position; the slot's own without a car (the origin without a slot).
  static engine::Vector3 GetPlayerPosition();
  // Seconds between timed offers: grows with the ads the player has seen, when so configured.
  static float OfferInterval();
  // Back to free roam after a mission: the mission's cars and objects go, the quest zones show again,
  // the car goes back to the city's roads when `isTeleport`, the first stage is current again.
  static void MissionFinish(bool isTeleport);
  // Removes the computer cars, then every object under "QuestMapHolder".
  static void ClearMissionObjects();
  // Saves the damage of the player's car (before the garage comes in).
  static void SaveData();
  // CaptureSpeed, or back to the state before it.
  static void CaptureState(bool capture);
  // Offers the mission of the next quest zone in turn.
  void SuggestQuest();

  // For designers to bind to event slots; each does only what it says.
  void Stop();
  static void SetStartControl();
  static void MuteCarsSound(bool mute);
  engine::Routine PrePlay();
  int GetCarCount(GameMode questMode) const;
  static void LockCurrentCar();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void EnterState(State state);
  // The start-up routine and its steps.
  engine::Routine IEStart();
  void SetupModeData();
  void CreateLevelMap(const StageLevel& level);
  void OfferFirstVehicle();
  // The first mission of a first play, when one is configured; true when it took over.
  bool StartFirstPlayMission(PlayerControllerBase& car);
  // The play camera's intro move, when the scene has a camera manager.
  engine::Routine CameraSweep();
  void UpdateTimedOffers();
  // Opens the offer dialog for the zone (or logs the offer without one).
  void RequestOffer(QuestZone& zone);

  bool inert_ = false;  // the data was not loaded: the first scene is on its way
  int zonesMissed_ = 0;  // zones in a row passed over for want of a quest
  State _currentState = State::None;

  // ---- mission results (GameplayResults.cpp) ----
 public:
  // What a mission ended with; a copy travels as the data object of GameState Complete and GameOver.
  struct MissionResultData {
    GameMode questType = GameMode::Time;
    std::string questTitle;
    int rank = 0;    // 0 best
    int reward = 0;  // soft currency for the rank
    int bonus = 0;   // time bonus, 0 unless the mission succeeded
  };

  // Real seconds between a result and its announcement, for the car's end to play out.
  static constexpr float delayCompleted = 2.0f;

  // Keeps the result and enters MissionCompleted or MissionFailed. A Trial or Megaramp car is put
  // back on the city's roads when the player moves on.
  static void MissionResult(GameMode questType, const std::string& questTitle, int rank, int reward, int bonus,
                            bool isComplete);
  // Back to free roam from a result state; nothing in any other state.
  void GameStatePlay();
  // End the player's car's mission directly: its state becomes Complete or Failed.
  static void LevelComplete();
  static void LevelFailed();
  // The verdict when the player's car has no teleport left: a Destroy or JumpDistance scene whose
  // target passes with the car (nearly) at rest completes; anything else fails.
  static void CheckResultFailed();
  // The analytics event of the current game state and level mode, with `text` after it when given.
  void LogState(const std::string& text = {});
  // "gamestate_" and the current game state's name.
  static std::string GameStateStringLog();

  MissionResultData resultData;

 private:
  // Entry reactions of the result states: the mission's helpers stop, and delayCompleted later
  // GameState Complete (or GameOver) carries a copy of the result.
  void MissionCompleted();
  void MissionFailed();
  void AnnounceResult(bool complete);

  // ---- services to the cars, the level objects and the interface (GameplayServices.cpp) ----
 public:
  // True while a slow motion runs; at most one runs at a time.
  static bool DoTimeScale();
  // A slow motion: the time scale drops to `minTimeScale` (at least kMinSlowTimeScale) and rises to 1
  // as `curve` goes from 0 to 1 over `durationSeconds` of game time, so the effect slows itself
  // down. At its end the scale is back at 1, then `onDone` runs. A call while one runs is dropped,
  // `onDone` included. The slow motion holds a time-scale request that it releases on every end: its
  // own, a kill of its tween, or the controller's destruction (then without `onDone`).
  static void DoTimeSlow(const engine::AnimationCurve& curve, float minTimeScale, float durationSeconds,
                         std::function<void()> onDone);
  // The same along the live controller's `defaultTimeScaleCurve` (a straight line without one).
  static void DoTimeSlow(float minTimeScale, float durationSeconds);

  // The price of repairing the catalogue's current vehicle from `hpPercent` (0 to 1) of its health.
  static int GetRepairPrice(float hpPercent);

  // Credits the wallet from the controller's position ("mini_mission"); the coins fly to the counter
  // only above `minRewardToShowFx`. Nothing without a live controller.
  static void AddSoft(int value);
  // Credits the `softCurreny` counter to the wallet ("collect_soft_currentcy") and clears it; a
  // counter at 0 makes no transaction. Runs when the controller is disabled.
  static void CollectSoftCurrentcy();
  static int softCurreny();
  static void set_softCurreny(int value);

  // The control flag word of settings (see CarControlSetting).
  static int SettingToControlFlag(std::span<const CarControlSetting> settings);
  static int SettingToControlFlag(CarControlSetting setting);
  // Sets the player's car's control flag word and posts it (CONTROLID).
  static void SetControlSetting(int flag);
  // Sets the player's car's control from one setting, not posted.
  void SetControlSetting(CarControlSetting setting);

  // Below this a slow motion would all but stop its own tween, and so the game.
  static constexpr float kMinSlowTimeScale = 0.05f;

  engine::AnimationCurve defaultTimeScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  int minRewardToShowFx = 30;

  void OnEnable() override;
  void OnDisable() override;

  // ---- mission preparation and start (GameplayPreparation.cpp) ----
 public:
  // Makes the quest's stage and the quest current, then prepares it on the live controller.
  static void InitQuest(StageLevel& quest);
  // From an accepted quest to a running race: the mission map under "QuestMapHolder", the car at its
  // start, the route guide from the car to the map's target point, the traffic reset, the opponents, the stage banner, the countdown, Ready, then Play.
  engine::Routine PrepareQuest(StageLevel& quest);
  // Places the car at the map's first start point (taken off the map) and readies it on the route.
  void PlayerPrepareQuest(::LevelMap& map, WayPointContainer* route);
  // DoingQuest, the race clock and statistics reset, the race started with `laps` laps.
  void StartMission(StageLevel& quest, int laps);
  // Plays the current mission again (GameState Restart); without one, back to the main scene.
  void RestartMainMission();
  // The player quits the mission (the route guide line goes off); refused while a result is pending
  // or shown.
  static void SkipMission();
  // The route guide line off and every police chase car back to traffic.
  void StopMissionUpdateComponent();

  static constexpr float kPrepareLoadingSeconds = 5.0f;
  static constexpr float kPrepareMapWaitSeconds = 0.5f;
  static constexpr float kPrepareOverlayWaitSeconds = 0.5f;
  static constexpr float kBannerSeconds = 3.0f;
  static constexpr float kBannerWaitSeconds = 1.0f;
  static constexpr float kCountdownSeconds = 2.5f;

 private:
  // A mission without a usable map: the car comes back, its quests go and free roam resumes.
  void AbandonPreparation();

 public:
  // ---- end of mission preparation and start ----

 private:
  // Ends a running slow motion at once: the scale back to 1, its `onDone` not run.
  static void StopTimeSlow();
};
