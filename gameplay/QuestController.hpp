#pragma once
// The car's quests, on the driver component's object. It lists the levels the car is playing (the
// records belong to the stage catalogue), counts their time-outs down while the player's car runs,
// counts the collisions of a parking mission, and turns the app-wide end announcements (GameState
// WaitComplete and WaitGameOver) into the car's Complete and Failed states. When the car reaches one
// of those, each quest is evaluated by its mode, from the last registered to the first.
//
// Only a mode with an evaluation can be played: Register refuses any other, since its end would
// never produce a result. Computer cars follow the end announcements like the player's car but
// never run time-outs nor count collisions.
//
// A parking mission ends at the fifth collision at least 0.5 s after the one before (time since the
// level was loaded): the car stops where it is and, 1 s of real time later, the mission fails if the
// car is still in Run. Destroying the controller cancels that pending end.
#include <string>
#include <utility>
#include <vector>

#include "cars/CarParts.hpp"
#include "cars/PlayerControllerBase.hpp"
#include "engine/core/Ref.hpp"
#include "framework/GameState.hpp"
#include "framework/GameStateData.hpp"

class QuestMap;
namespace engine {
struct Collision;
}
namespace vehicle {
class CarController;
}

class QuestController : public QuestControllerBase {
 public:
  using PlayerState = PlayerControllerBase::PlayerState;
  // Evaluates one quest that ended, successfully or not, and removes it.
  using Evaluation = void (QuestController::*)(StageLevel& quest, bool success);

  static constexpr float kCollisionSpacing = 0.5f;  // s since the last counted collision
  static constexpr float kParkingEndDelay = 1.0f;   // s real time after the last allowed collision
  static constexpr float kJumpToastLife = 0.5f;     // s
  static constexpr const char* kJumpCrashToast = "JumpCrash";

  engine::Ref<PlayerControllerBase> controllerBase;
  std::vector<StageLevel*> quests;  // active, in registration order
  engine::Ref<QuestMap> questMap;   // the mission map being played, none in free roam
  int collisionCount = 0;
  bool startCountCollision = false;
  int collisionLimit = 5;
  float lastCollision = 0.0f;  // time since the level was loaded

  bool IsDoingQuest() const override { return !quests.empty(); }
  int QuestCount() const { return static_cast<int>(quests.size()); }
  bool ExitsQuestType(GameMode type) const override { return GetQuest(type) != nullptr; }
  // The first active quest of that mode, or none.
  StageLevel* GetQuest(GameMode type) const;

  // Binds the controller to `car` with an empty quest list; a repeated call moves the subscriptions
  // to the new car rather than adding them again.
  void Init(PlayerControllerBase* car) override;
  // Restarts the quest and makes it active; false (logged) for a mode without an evaluation.
  bool Register(StageLevel& level) override;
  void Remove(StageLevel& level);
  // Ends the quest of that mode now: WaitComplete when it is complete, else WaitGameOver.
  void CalculateQuestResult(GameMode type);
  // Abandons every quest; Trial and Megaramp cars go back to the city's closest reset point.
  void SkipMission() override;
  // In a street race, the mission map's checkpoint the player took last (its first before any);
  // none otherwise.
  engine::Transform* PvpResetPoint() const override;

  std::vector<StageLevel*> activeQuests() const override { return quests; }
  void set_activeQuests(std::vector<StageLevel*> active) override { quests = std::move(active); }
  bool countingCollisions() const override { return startCountCollision; }
  void set_countingCollisions(bool on) override { startCountCollision = on; }

  // How quests of `type` are evaluated; none for a mode that never produces a result.
  virtual Evaluation FindEvaluation(GameMode type) const;

  // The evaluations (QuestEvaluations.cpp). Each removes the quest and hands the gameplay controller
  // its rank, reward, time bonus and title; a mission that succeeded counts one more completion.
  void UpdateQuestTrial(StageLevel& quest, bool success);
  void UpdateQuestMegaramp(StageLevel& quest, bool success);
  void UpdateQuestParking(StageLevel& quest, bool success);
  // Ranked by the last target reached: 0 for the third of three, 3 for none (never below 0). A quest
  // with targets still unreached unlocks the next level by the one reached.
  void UpdateQuestJumpCrash(StageLevel& quest, bool success);
  // The player's car only, by its place in the race summary; a place from fourth on is a failure.
  // A summary without the player's car counts as a lost race.
  void UpdateQuestRacePvp(StageLevel& quest, bool success);
  // The quest's stage's description when it has one, else `defaultTitle`.
  static std::string GetQuestTitle(const StageLevel& quest, const std::string& defaultTitle);
  // The whole part of 1.5 × the seconds left.
  static int GetBonus(float secondsLeft);
  // Hands the result to the gameplay controller; in developer mode the title is the quest's id.
  void CompleteQuest(StageLevel& quest, std::string title, int rank, int reward, int bonus, bool isComplete);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // Trial, Megaramp and Parking: first place on success, the failed rank otherwise.
  void UpdateQuestPassFail(StageLevel& quest, bool success, const std::string& defaultTitle);
  void OnStateChanged(PlayerState last, PlayerState current);
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OnCarCollision(vehicle::CarController* car, const engine::Collision& collision);
  void Unsubscribe();
  static void ShowTimer(float seconds);

  // Where Init subscribed, so that the next Init or the end of the controller can take it back.
  engine::Ref<PlayerControllerBase> subscribedCar_;
  engine::Ref<vehicle::CarController> subscribedBody_;
};
