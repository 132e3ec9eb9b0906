/*
 * Reads the mode at the moment of the call, so ask before leaving a mission; a missing stage store
 * or level falls back to GameplayController::Mode().
 */
#include "ui/framework/AdItemName.hpp"

#include "data/DataManager.hpp"
#include "data/EnumNames.hpp"
#include "data/StageDatas.hpp"
#include "data/StageLevel.hpp"
#include "gameplay/GameplayController.hpp"

std::string AdItemName(std::string_view word) {
  StageDatas* stages = DataManager::StageDatas();
  const StageLevel* level = stages ? stages->currentLevel() : nullptr;
  const GameMode mode = level ? level->mode : GameplayController::Mode();
  return std::string(word) + "_" + ToString(mode);
}
