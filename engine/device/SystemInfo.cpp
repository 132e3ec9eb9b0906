/*
 * Reports memory sizes and a device identifier from file-level state. Nothing is measured on the
 * machine: readers get the defaults until a setter replaces them, and setters store what they are
 * given unchecked.
 */
#include "engine/device/SystemInfo.hpp"

namespace engine {

namespace {
struct SystemInfoState {
  int systemMemoryMb = 4096;
  int graphicsMemoryMb = 2048;
  // A fixed placeholder; no real device identifier is read.
  std::string deviceId = "00000000000000000000000000000000";
};

SystemInfoState state;
}  // namespace

int SystemInfo::systemMemorySize() { return state.systemMemoryMb; }
void SystemInfo::set_systemMemorySize(int megabytes) { state.systemMemoryMb = megabytes; }
int SystemInfo::graphicsMemorySize() { return state.graphicsMemoryMb; }
void SystemInfo::set_graphicsMemorySize(int megabytes) { state.graphicsMemoryMb = megabytes; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return state.deviceId; }
void SystemInfo::set_deviceUniqueIdentifier(std::string id) { state.deviceId = std::move(id); }

// Assigning a fresh state restores the defaults in the struct, so a new field there is reset too.
void SystemInfo::Reset() { state = SystemInfoState{}; }

}  // namespace engine
