#pragma once
// A name tag over a car: the identity's flag and name in capitals, facing the camera, and either its
// place in the race (the multiplayer content, when the configuration fakes a multiplayer race) or a
// plain order number. Designers bind FillData and rank; the tag starts hidden.
#include <cstdint>

#include "data/FakePlayerBase.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class RotationConstraint;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Image;
class TextBase;
}  // namespace engine::ui

class UIFakePlayer : public engine::MonoBehaviour {
 public:
  static constexpr std::int32_t kNoRank = -2;

  engine::Ref<engine::RotationConstraint> rotationConstraint;  // turns the tag toward the camera
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::ui::Image> flag;
  engine::Ref<engine::ui::TextBase> playerName;
  engine::Ref<engine::GameObject> multiContent;  // the race place, with a fake multiplayer race
  engine::Ref<engine::GameObject> orderContent;  // otherwise
  engine::Ref<engine::ui::TextBase> orderText;   // the order content's number
  engine::Ref<engine::GameObject> rankGroup;     // the race place in the multiplayer content
  engine::Ref<engine::ui::TextBase> rankText;

  // Nothing without data.
  void FillData(const FakePlayerBase* data);
  const FakePlayerBase& data() const { return data_; }

  std::int32_t rank() const { return rank_; }
  // The order number, or with a multiplayer race the place: hidden for 0 or less, else written into
  // the identity's order and shown. Nothing without the rank group.
  void set_rank(std::int32_t value);

  void Awake() override;

 private:
  FakePlayerBase data_;
  std::int32_t rank_ = kNoRank;
};
