#pragma once
// Device facts: memory sizes and the device's identifier. Settings with placeholder values for a
// mid-range phone; DeviceFacts::Reset puts them back.
#include <string>

namespace engine {

class SystemInfo {
 public:
  // Megabytes.
  static int systemMemorySize();
  static void set_systemMemorySize(int megabytes);
  static int graphicsMemorySize();
  static void set_graphicsMemorySize(int megabytes);
  static const std::string& deviceUniqueIdentifier();
  static void set_deviceUniqueIdentifier(std::string id);

 private:
  friend class DeviceFacts;
  static void Reset();
};

}  // namespace engine
