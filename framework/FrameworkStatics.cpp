#include "framework/FrameworkStatics.hpp"

#include "framework/GameStateManager.hpp"

void ResetFrameworkStatics() { GameStateManager::ResetStatics(); }
