/*
 * Restores the defaults through each class's own Reset; they replace separate states, so their
 * order doesn't matter.
 */
#include "engine/device/DeviceFacts.hpp"

#include "engine/device/Application.hpp"
#include "engine/device/QualitySettings.hpp"
#include "engine/device/Screen.hpp"
#include "engine/device/SystemInfo.hpp"

namespace engine {

void DeviceFacts::Reset() {
  Application::Reset();
  SystemInfo::Reset();
  Screen::Reset();
  QualitySettings::Reset();
}

}  // namespace engine
