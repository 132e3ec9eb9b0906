/*
 * Forwards a play request to the shared effect manager at this object's current position; None
 * plays nothing.
 */
#include "cars/FxPlay.hpp"

#include "engine/core/Transform.hpp"

void FxPlay::Play() {
  switch (fxName) {
    case FxManager::FxName::Cash: FxManager::PlayCollectMoney(transform()->position()); break;
    case FxManager::FxName::Explosion: FxManager::PlayExplosionFx(transform()->position(), transform(), liveTime); break;
    case FxManager::FxName::None: break;
  }
}
