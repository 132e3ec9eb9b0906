#pragma once
// Camera set-ups that scenes name and that carry no behaviour of their own: a base with the map's
// and the player's camera controllers, and a marker for camera trigger volumes.
#include "engine/core/MonoBehaviour.hpp"

class CameraControllerBase : public engine::MonoBehaviour {};
class MapCameraController : public CameraControllerBase {};
class PlayerCameraController : public CameraControllerBase {};
class CameraTriggerComponent : public engine::MonoBehaviour {};
