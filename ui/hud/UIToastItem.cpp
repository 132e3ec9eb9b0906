/*
 * Writes a toast's data into its labels and icons and runs its pop-in and fade-out. The SetData
 * overloads fill the data and draw it, the UpdateValue overloads then rewrite single labels while
 * the toast is in use. The status follows the canvas group's fade: Show and Hide set the passing
 * state at once, and the end of the fade sets the final one.
 */
#include "ui/hud/UIToastItem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WidgetTweens.hpp"
#include "framework/TransformExtend.hpp"

namespace {

void SetText(engine::ui::Text* label, std::string text) {
  if (label) label->set_text(std::move(text));
}

}  // namespace

void UIToastItem::Awake() { Init(); }

void UIToastItem::Init() {
  // Null when the object has a plain transform; Show then fades without scaling.
  rectTransform_ = dynamic_cast<engine::ui::RectTransform*>(transform());
  // Its fades drive the status, so a template without a canvas group would never finish showing.
  if (!canvasGroup) {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    canvasGroup = group ? group : gameObject()->AddComponent<engine::ui::CanvasGroup>();
  }
  data = ToastData{};
  status_ = UIAnimStatus::IsHide;
}

void UIToastItem::Show(float duration) {
  gameObject()->SetActive(true);
  // A duration of 1 s pops in over 0.25 s, while 0.15 s is below the limit and is used whole.
  const float d = duration >= 0.25f ? duration * 0.25f : duration;
  if (engine::ui::RectTransform* rect = rectTransform()) {
    engine::Tweens::Kill(rect);
    TransformExtend::SetScale(rect, 0.0f, 0.0f, 1.0f);
    TransformExtend::DOLocalScale(rect, 1.0f, d, {}, engine::Ease::InCubic);
  }
  status_ = UIAnimStatus::IsShowing;
  engine::ui::CanvasGroup* group = canvasGroup.get();
  // Ends a fade still running on the group, since two fades would write the same alpha.
  engine::Tweens::Kill(group);
  group->set_alpha(0.0f);
  engine::ui::DOFade(group, 1.0f, d).OnComplete([this] { status_ = UIAnimStatus::IsShow; });
}

void UIToastItem::Hide(float duration) {
  status_ = UIAnimStatus::IsHiding;
  engine::ui::CanvasGroup* group = canvasGroup.get();
  engine::Tweens::Kill(group);
  // The fade-out starts from full alpha even when it cuts a pop-in short.
  group->set_alpha(1.0f);
  engine::ui::DOFade(group, 0.0f, duration).OnComplete([this] {
    // Set before the event, so that a handler reads IsHide, and one that calls Show again keeps
    // the new IsShowing.
    status_ = UIAnimStatus::IsHide;
    OnHide.Invoke(this);
  });
}

std::string UIToastItem::ValueText() const {
  return engine::text::ToString(data.value, data.valueFormat) + data.valueSubfix;
}

void UIToastItem::ShowIcon(bool hasPicture) {
  if (engine::ui::Image* icon = prefixIcon.get()) {
    // The picture is read from the data, so iconSprite has to be filled before this call.
    icon->set_sprite(data.iconSprite.get());
    icon->gameObject()->SetActive(hasPicture);
  }
}

void UIToastItem::ShowSubfixIcon(bool shown) {
  if (engine::ui::Image* icon = subfixIcon.get()) icon->gameObject()->SetActive(shown);
}

void UIToastItem::UpdateToast() {
  ShowIcon(data.iconSprite.get() != nullptr);
  SetText(message.get(), data.prefix);
  // A message-only toast gets an empty value text, which wipes the number a reused item showed
  // before.
  SetText(valueText.get(), messageOnly ? std::string() : ValueText());
  ShowSubfixIcon(data.showSubfixIcon);
}

void UIToastItem::UpdateValue(float value) {
  data.value = value;
  SetText(valueText.get(), ValueText());
}

void UIToastItem::UpdateValue(float value, float value2, bool showSubfixIcon) {
  data.value = value;
  data.value2 = value2;
  data.showSubfixIcon = showSubfixIcon;
  SetText(valueText.get(), ValueText() + "  +" + engine::text::ToString(value2, data.value2Format));
  ShowSubfixIcon(showSubfixIcon);
}

// Changes the label alone; data.prefix keeps the earlier text, and UpdateToast would draw that
// again.
void UIToastItem::UpdateValue(const std::string& messageText) { SetText(message.get(), messageText); }

void UIToastItem::ResetDefault() {
  // Every SetData passes through here first, so an item that last showed a bare message can show a
  // value again.
  messageOnly = false;
  data.showSubfixIcon = false;
}

void UIToastItem::SetData(const std::string& id, engine::Sprite* icon, const std::string& messageText) {
  ResetDefault();
  data.iconSprite = icon;
  data.id = id;
  data.prefix = messageText;
  // Has to come after ResetDefault, which clears it, and before UpdateToast, which reads it.
  messageOnly = true;
  UpdateToast();
}

void UIToastItem::SetData(const std::string& id, engine::Sprite* icon, float value, const std::string& valueFormat) {
  ResetDefault();
  data.iconSprite = icon;
  data.id = id;
  data.prefix.clear();
  data.value = value;
  data.valueFormat = valueFormat;
  data.showSubfixIcon = true;
  UpdateToast();
}

void UIToastItem::SetData(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                          const std::string& valueFormat, const std::string& valueSubfix, bool showSubfixIcon) {
  ResetDefault();
  data.iconSprite = icon;
  data.id = id;
  data.prefix = prefix;
  data.valueSubfix = valueSubfix;
  data.value = value;
  data.valueFormat = valueFormat;
  data.showSubfixIcon = showSubfixIcon;
  UpdateToast();
}

void UIToastItem::SetData(const std::string& id, engine::Sprite* icon, const std::string& prefix, float value,
                          const std::string& valueFormat, const std::string& valueSubfix, float value2,
                          const std::string& value2Format, bool showSubfixIcon) {
  // The shared overload leaves these two fields alone. The second value enters the text through
  // the two-value UpdateValue, which uses the format stored here.
  data.value2 = value2;
  data.value2Format = value2Format;
  SetData(id, icon, prefix, value, valueFormat, valueSubfix, showSubfixIcon);
}

void UIToastItem::SetData(const std::string& id, engine::Sprite* icon, const std::string& messageText,
                          const std::string& valueTextAsGiven, bool showSubfixIcon) {
  ResetDefault();
  data.iconSprite = icon;
  data.id = id;
  data.prefix = messageText;
  data.showSubfixIcon = showSubfixIcon;
  // The parts are drawn one by one because UpdateToast would replace the given text with the
  // formatted data.value.
  ShowIcon(icon != nullptr);
  SetText(message.get(), messageText);
  SetText(valueText.get(), valueTextAsGiven);
  ShowSubfixIcon(showSubfixIcon);
}
