#pragma once
// The default game's content: wires the game's layers (GameWiring.hpp), points the resources at its
// data assets, names the physics layers (PhysicsLayers.hpp), registers the templates and its scenes
// in the build settings (build index 0 is the first scene, which the executable loads at launch).
// Call once per runtime before loading a scene.
void RegisterDefaultContent();
