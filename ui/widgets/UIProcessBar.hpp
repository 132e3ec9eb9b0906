#pragma once
// The heads-up progress bar of timed zones ("PARKING IN 3"): a title and a filled image. It starts
// hidden.
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"

namespace engine::ui {
class Image;
class TextBase;
}  // namespace engine::ui

class UIProcessBar : public engine::MonoBehaviour {
 public:
  static UIProcessBar* instance();
  // Each acts on the instance; nothing without one.
  static void Show(const std::string& title);
  using engine::MonoBehaviour::Update;
  static void Update(float p);
  static void Hide();

  engine::Ref<engine::ui::Image> imageFiller;  // defaults to the first child's image
  engine::Ref<engine::ui::TextBase> titleText;

  float Value() const { return _value; }
  void set_Value(float value);

  void Awake() override;
  void OnDestroy() override;

 private:
  float _value = 0.0f;
};
