#pragma once
// The garage's level list popup (stage-list flow) with the player's level bar over it, the vehicle
// details popup and the customization shell. Widget names are the paths a player's clicks (and the
// UI driver) go by; each level card is named after its level:
//   <root>/PopupStageLevel/{Tabs/{TabTime, TabTrial, TabDestroy, TabJump, TabPvp, TabAll},
//                           Strip/Content/<level name>/{Content/{Thumbnail, LevelName, ModeName, IconMode,
//                                                     BestScore, WinRate, IconRank}, Lock, ButtonAdsTrial},
//                           StartEdge, EndEdge, PlayerLevel/{Bar, Process, Complete, Level}, ButtonClose}
//   <root>/PopupVehicle/{Thumbnail, Name, Rank, Star, Stage, CurrentStep, MaxStep, Steps/Pip<i>/Check,
//                        Upgrades/Row<t>/{Name, Current, Max, Pip<j>/Check, ButtonUpgrade, Price, MaxMark, Lock},
//                        ButtonPlay, ButtonClose}          (i 0-39, t 0-3, j 0-9)
//   <root>/PopupVehicleCustomization/ButtonClose
namespace engine {
class GameObject;
}

class GarageMore {
 public:
  static constexpr const char* kLevelCard = "Interface/StageLevelCard";
  static constexpr const char* kSpriteFolder = "Interface/Levels";

  static constexpr int kTracks = 4;
  static constexpr int kPipsPerTrack = 10;
  static constexpr int kTotalPips = kTracks * kPipsPerTrack;

  static void Build(engine::GameObject* root);
  static void BuildLevelList(engine::GameObject* root);
  static void BuildVehicleDetails(engine::GameObject* root);
};
