#pragma once
// The feedback form: a message, a text input and a submit button. Submit is usable only while the
// text is longer than kMinCharacters characters; ending an edit with a shorter, non-empty text
// shows a notice. Submitting reports the submission to analytics, hides the form and posts the text
// to a web form service on the main-thread dispatcher (so the post outlives the form); the player is
// thanked once the service has taken it, and told when it could not be sent.
//
// What the post carries depends on the player's consent to share personal data
// (PersonalDataConsent): without it only the typed text goes out, and the analytics event leaves the
// text out too; with it the post adds the player's id and the profile as JSON (without the ad and
// attribution identifiers). The form's address must be HTTPS (plain HTTP only to this machine); the
// form id is percent-encoded into it. While the form id or the feedback field id is empty nothing is
// posted.
//
// The address and the field ids are settings supplied with the build; the defaults only mark the
// places.
#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

class UIAnim;
namespace engine {
class WebForm;
}
namespace engine::ui {
class Button;
class InputField;
class TextBase;
}  // namespace engine::ui

class PopupFeedback : public engine::MonoBehaviour {
 public:
  using Result = std::function<void(bool)>;

  static constexpr std::size_t kMinCharacters = 12;
  static constexpr float kNoticeSeconds = 3.0f;
  static constexpr const char* kTooShort = "Feedback should be more than 12 characters";
  static constexpr const char* kThankYou = "Thank you for taking out the time!";
  static constexpr const char* kNotSent = "Sorry, your feedback could not be sent";
  static constexpr const char* kFormIdPlace = "{0}";

  // Designer settings; `anim` is the form's own animator when unset.
  engine::Ref<UIAnim> anim;
  engine::Ref<engine::ui::TextBase> message;
  std::string messageContent = "Can we make it better? Tell us about your experience or suggest?";
  engine::Ref<engine::ui::InputField> contentFeedback;
  engine::Ref<engine::ui::Button> submitFeedbackButton;

  std::string googleFormID;
  std::string urlGoogleForm = "https://forms.example.com/forms/d/e/{0}/formResponse";
  std::string entryFeedbackId = "entry.123456789";
  std::string entryUserId = "entry.123456789";
  std::string entryFacebookeId = "entry.123456789";
  std::string entryUserData = "entry.123456789";

  static PopupFeedback* instance();
  // Opens the form for a star count; nothing without a form.
  static void ShowFeedback(int star);

  void Feedback(int star);
  void SubmitFeedback(int star);
  // The post of one submission; `result` (may be empty) gets whether the service took it.
  engine::Routine PostFeeback(const std::string& feedback, const std::string& userId, const std::string& facebookeId,
                              Result result);
  // Hides the form when it is fully shown.
  void Hide();

  // The form's address with the form id put in its place, or empty (logged) when the address is not
  // HTTPS.
  std::string FormAddress() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnFeedbackChanged(const std::string& text);
  void OnFeedbackEndEdit(const std::string& text);
  engine::WebForm BuildForm(const std::string& feedback, const std::string& userId, const std::string& facebookeId,
                            bool consent) const;
};
