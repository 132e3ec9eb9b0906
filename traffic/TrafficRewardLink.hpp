#pragma once
// What a wrecked traffic car asks of the game above the traffic layer: the slow motion, the coins and
// the reward toast. The composition root wires it (framework/Wiring.hpp); unwired, a wreck pays and
// shows nothing.
#include <string>

namespace engine {
class Sprite;
}

class TrafficRewardLink {
 public:
  virtual ~TrafficRewardLink() = default;
  // The slow motion, ended by its own stop once it has set in.
  virtual void StartSlowmotion() = 0;
  // Credits soft currency the way the gameplay controller's AddSoft does.
  virtual void AddSoft(int value) = 0;
  // The kept value toast `id` with a second value (UIFloatToast::UpdateToastValue).
  virtual void UpdateToastValue(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                                const std::string& valueSubfix, const std::string& valueFormat, float value2,
                                const std::string& value2Format, bool showSubIcon, float lifeTime) = 0;
};
