/*
 * Gathers the ResetStatics calls of GameStateManager, ObjectPool and EventDispatcher into one
 * function.
 */
#include "framework/FrameworkStatics.hpp"

#include "framework/EventDispatcher.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/ObjectPool.hpp"

void ResetFrameworkStatics() {
  GameStateManager::ResetStatics();
  ObjectPool::ResetStatics();
  EventDispatcher::ResetStatics();
}
