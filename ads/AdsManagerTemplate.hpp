#pragma once
// The template "AdsManager": the facade's object, built when the first scene or CheckInstance asks
// for it. It carries the facade, the overlay and the IronSource, MAX and AdMob adapters; registering
// it is part of registering the game's content.
#include "engine/core/GameObject.hpp"

namespace engine {
class Transform;
}

// Registers the template under "AdsManager" in the running runtime's resources.
void RegisterAdsManagerTemplate();
// The template's builder: an object "AdsManager" holding the facade, the overlay and the adapters of
// the three networks.
engine::GameObject* BuildAdsManager(engine::Transform* parent);
