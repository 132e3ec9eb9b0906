#pragma once
// How level objects recognise a car and reach its quests.
class PlayerControllerBase;
class QuestController;
namespace engine {
class Collider;
}

// The driver component on the collider's attached body; none for a static collider or a body
// without a driver.
PlayerControllerBase* DriverOfCollider(engine::Collider* collider);

// True when `inner`'s world box lies wholly inside `outer`'s (both corners contained).
bool BoundsInside(const engine::Collider& inner, const engine::Collider& outer);

// The car's quest controller, or none.
QuestController* QuestControllerOf(const PlayerControllerBase* driver);
