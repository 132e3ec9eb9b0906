#pragma once
// The spine of a play scene: one live controller per scene (`instance`) with its own state machine
// and the mode data of the scene's free-roam level, published once when the scene starts.
//
// This holds the state, the mode data and their events; the start-up routine, the state reactions,
// mission offers, preparation and results join it as they are built.
#include <vector>

#include "data/GameMode.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector.hpp"

class StageLevel;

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
  // Setting the current state again does nothing.
  void set_currentState(State value);
  State lastState = State::None;
  ModeData mode;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The mode data of the first stage's first level, published.
  void SetupModeData();

  State _currentState = State::None;
};
