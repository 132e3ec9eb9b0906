#pragma once
// The app-wide interface, built by the first scene and kept for the whole run: the root canvas
// "UIManager" with the screen animator's manager, the message box, the settings popup, the rating prompt and the feedback form, whose
// controls the music, sound, haptics and quality services (created here) bind themselves to. Widget
// names are the paths a player's clicks (and the UI driver) go by:
//   UIManager/PopupMessage/{Title, Message, ButtonConfirm/Text, ButtonCancel/Text}
//   UIManager/PopupSettings/{MusicSlider, SoundSlider, VibrationToggle, ButtonClose,
//                            Quality/{QualityStatus, QualityPrev, QualityNext, QualityReset}}
//   UIManager/PopupReview/{Message, ButtonSubmit, ButtonClose}
//   UIManager/PopupFeedback/{Message, InputFeedback, ButtonSubmit}
namespace engine {
class GameObject;
}

class AppInterface {
 public:
  static constexpr const char* kRootName = "UIManager";

  static engine::GameObject* Build();
  static void BuildMessageBox(engine::GameObject* root);
  static void BuildSettingsPopup(engine::GameObject* root);
  static void BuildReviewPopups(engine::GameObject* root);
};
