#pragma once
// One floating toast of the toast layer (UIFloatToast): a value toast (a label, a number with its
// unit, optional icons) or a jump toast (one message). It pops in by scaling up while it fades in,
// and fades out again; both on game time. The layer takes it from its pool, fills it, queues it and
// counts its `lifeTime` down while it is fully shown; `OnHide` is raised once it has faded out, and
// callers may add their own handlers to it.
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Sprite.hpp"
#include "ui/framework/UIAnimTypes.hpp"

namespace engine::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

// What one toast shows (UIFloatToast.ToastData).
struct ToastData {
  std::string id;
  engine::Ref<engine::Sprite> iconSprite;
  std::string prefix;  // the label, or a jump toast's message
  float value = 0.0f;
  std::string valueFormat;
  std::string valueSubfix;
  float value2 = 0.0f;
  std::string value2Format;
  bool showSubfixIcon = false;
  bool isUpdate = false;  // kept under its id by the layer
};

class UIToastItem : public engine::MonoBehaviour {
 public:
  using HideDelegate = engine::Event<UIToastItem*>;

  // Designer parts of the template; a missing canvas group is added by Init, the rest is skipped.
  engine::Ref<engine::ui::Image> prefixIcon;
  engine::Ref<engine::ui::Text> message;
  engine::Ref<engine::ui::Text> valueText;
  engine::Ref<engine::ui::Image> subfixIcon;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  ToastData data;
  HideDelegate OnHide;
  bool messageOnly = false;
  float lifeTime = 1.0f;  // seconds left once fully shown
  std::string toastID;

  UIAnimStatus status() const { return status_; }
  engine::ui::RectTransform* rectTransform() const { return rectTransform_.get(); }

  // Takes its own rect transform, starts from empty data, status IsHide. Runs when it first wakes.
  void Init();
  // Activates it and pops it in: scale 0 -> 1 and alpha 0 -> 1 in `duration` (a quarter of it from
  // 0.25 s up); IsShowing, then IsShow.
  void Show(float duration);
  // Fades it out in `duration`: IsHiding, then IsHide and OnHide.
  void Hide(float duration);

  // Redraws every part from the data.
  void UpdateToast();
  void UpdateValue(float value);
  // The value text reads "<value><subfix>  +<value2>".
  void UpdateValue(float value, float value2, bool showSubfixIcon);
  void UpdateValue(const std::string& messageText);
  void ResetDefault();

  // A jump toast: the message alone.
  void SetData(const std::string& id, engine::Sprite* icon, const std::string& messageText);
  // A bare number, with the subfix icon.
  void SetData(const std::string& id, engine::Sprite* icon, float value, const std::string& valueFormat);
  void SetData(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
               const std::string& valueFormat, const std::string& valueSubfix, bool showSubfixIcon);
  void SetData(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
               const std::string& valueFormat, const std::string& valueSubfix, float value2,
               const std::string& value2Format, bool showSubfixIcon);
  // A label and a ready-made value text, written straight into both labels.
  void SetData(const std::string& id, engine::Sprite* icon, const std::string& messageText,
               const std::string& valueTextAsGiven, bool showSubfixIcon);

  void Awake() override;

 private:
  // "<value><subfix>" in the data's format.
  std::string ValueText() const;
  void ShowIcon(bool hasPicture);
  void ShowSubfixIcon(bool shown);

  UIAnimStatus status_ = UIAnimStatus::IsHide;
  engine::Ref<engine::ui::RectTransform> rectTransform_;
};
