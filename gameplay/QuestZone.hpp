#pragma once
// A world zone that offers the missions of one stage: bound to its stage by `stageID`, it links
// itself to that stage (and the stage to it) and holds the stage's current or next level as the
// mission it offers. A zone whose stage is missing switches its object off.
#include <string>

#include "gameplay/CollectActionZone.hpp"

class Stage;
class StageLevel;

class QuestZone : public CollectActionZone {
 public:
  std::string id;       // a label; nothing reads it
  std::string stageID;  // id of a stage of the stage catalogue
  bool isInit = false;

  Stage* stage() const { return stage_; }
  // The level this zone offers, or none.
  StageLevel* CurrentLevel() const { return currentQuest_; }

  // Binds the zone to its stage and loads the level; only the first call acts.
  void Init() override;
  // Finds the stage and links both ways; false (and the object switched off) without one.
  bool VadiateData();
  // The stage's current or next level becomes the offered one.
  void Load();

  // The offer dialog shows the mission, accepted by itself after the zone's whole seconds; not for a
  // car the police chase.
  void OnEnter(PlayerControllerBase* driver) override;
  void DoAction(PlayerControllerBase*) override {}
  void OnExit(PlayerControllerBase*) override {}

 private:
  Stage* stage_ = nullptr;  // owned by the data hub's stage catalogue
  StageLevel* currentQuest_ = nullptr;
};
