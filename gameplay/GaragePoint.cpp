/*
 * Asks the game state for Main when the zone acts; the driver plays no part.
 */
#include "gameplay/GaragePoint.hpp"

#include "framework/GameStateManager.hpp"

void GaragePoint::DoAction(PlayerControllerBase* /*driver*/) { GameStateManager::Main(false, {}); }
