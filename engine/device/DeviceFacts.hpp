#pragma once
// The one place that puts every application and device setting back to its default (Application,
// SystemInfo, Screen, QualitySettings). A runtime calls it when it ends, so runtimes never share a
// device.
namespace engine {

class DeviceFacts {
 public:
  static void Reset();
};

}  // namespace engine
