#pragma once
// The garage's level list popup (stage-list flow) with the player's level bar over it. Widget names
// are the paths a player's clicks (and the UI driver) go by; each card is named after its level:
//   <root>/PopupStageLevel/{Tabs/{TabTime, TabTrial, TabDestroy, TabJump, TabPvp, TabAll},
//                           Strip/Content/<level name>/{Content/{Thumbnail, LevelName, ModeName, IconMode,
//                                                     BestScore, WinRate, IconRank}, Lock, ButtonAdsTrial},
//                           StartEdge, EndEdge, PlayerLevel/{Bar, Process, Complete, Level}, ButtonClose}
namespace engine {
class GameObject;
}

class GarageMore {
 public:
  static constexpr const char* kLevelCard = "Interface/StageLevelCard";
  static constexpr const char* kSpriteFolder = "Interface/Levels";

  static void Build(engine::GameObject* root);
  static void BuildLevelList(engine::GameObject* root);
};
