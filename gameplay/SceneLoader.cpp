/*
 * Hands the scene name straight to the engine, without SceneHelper's swap.
 */
#include "gameplay/SceneLoader.hpp"

#include "engine/scene/SceneManager.hpp"

void SceneLoader::LoadScene() { engine::SceneManager::LoadScene(sceneName, engine::LoadSceneMode::Single); }
