/*
 * Collects a player's written feedback in a popup and posts it to a web form. ShowFeedback opens
 * the popup through the current instance, and each opening binds the submit button anew with its
 * star count. SubmitFeedback logs an event, queues the post and hides the popup, two jobs that may
 * end in either order; a shared outcome waits for both before it shows a toast. Consent decides
 * what goes along with the text.
 */
#include "ui/review/PopupFeedback.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "data/DataManager.hpp"
#include "data/RecordJson.hpp"
#include "data/UserData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/TextCase.hpp"
#include "engine/text/Utf8.hpp"
#include "engine/threading/MainThreadDispatcher.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextBase.hpp"
#include "engine/web/WebForm.hpp"
#include "engine/web/UrlText.hpp"
#include "engine/web/WebRequest.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/PersonalDataConsent.hpp"
#include "services/FirebaseManager.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/hud/UIToast.hpp"

namespace {

struct Statics {
  engine::Ref<PopupFeedback> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// HTTPS, or plain HTTP to this machine (a development server).
bool IsSafeAddress(std::string_view url) {
  // Compared in lower case, so the scheme and host match however they are typed.
  const std::string lower = engine::text::ToLowerInvariant(url);
  if (lower.starts_with("https://")) return true;
  for (std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    if (!lower.starts_with(local)) continue;
    const std::string_view rest = std::string_view(lower).substr(local.size());
    // The character after the host must start a port or a path, so a longer name such as
    // localhost2 is refused although it begins with an accepted one.
    if (rest.empty() || rest.front() == ':' || rest.front() == '/') return true;
  }
  return false;
}

// The profile without the identifiers the ad and attribution services know the device by.
std::string ProfileJson() {
  const ::UserData* live = DataManager::UserData();
  if (!live) return "null";
  // A copy is cleared, so the live profile keeps its identifiers.
  UserData profile = *live;
  profile.user_id.clear();
  profile.advertising_id.clear();
  profile.appsflyer_id.clear();
  profile.ironSource_id.clear();
  return RecordJson::Write(profile).dump();
}

// The arguments are taken by value because the routine outlives the call that made it; they live
// in its frame across the wait, which also keeps the reference inside `answer` valid. Both
// branches answer once.
engine::Routine Send(std::string url, engine::WebForm form, PopupFeedback::Result result) {
  auto answer = [&result](bool taken) {
    if (result) result(taken);
  };
  auto request = engine::WebRequest::Post(std::move(url), form);
  co_await request.SendWebRequest();
  if (request.result() == engine::WebRequestResult::Success) {
    engine::Debug::Log("Form upload complete!");
    answer(true);
  } else {
    engine::Debug::LogError(request.error());
    answer(false);
  }
}

// Gives a refusal the same form as a real post, so the caller waits for its answer in one way.
engine::Routine Refused(PopupFeedback::Result result) {
  if (result) result(false);
  co_return;
}

}  // namespace

PopupFeedback* PopupFeedback::instance() { return statics().instance.get(); }

void PopupFeedback::ShowFeedback(int star) {
  if (PopupFeedback* popup = instance()) popup->Feedback(star);
}

void PopupFeedback::Awake() {
  statics().instance = this;
  if (!anim) anim = GetComponent<UIAnim>();
  if (message) message->set_text(messageContent);
  if (engine::ui::InputField* input = contentFeedback.get()) {
    input->onValueChanged.Bind(this, &PopupFeedback::OnFeedbackChanged);
    input->onEndEdit.Bind(this, &PopupFeedback::OnFeedbackEndEdit);
  }
}

void PopupFeedback::OnDestroy() {
  // Clears the instance only while it is still this one; a popup that woke later has replaced it
  // and must stay registered.
  if (statics().instance == this) statics().instance.reset();
}

void PopupFeedback::OnFeedbackChanged(const std::string& text) {
  // The count must exceed kMinCharacters, so a text of exactly that length keeps the button off.
  // OnFeedbackEndEdit uses the same limit for its notice.
  if (submitFeedbackButton) submitFeedbackButton->set_interactable(engine::text::CharacterCount(text) > kMinCharacters);
}

void PopupFeedback::OnFeedbackEndEdit(const std::string& text) {
  // An empty field gets no notice, because submitting it is allowed and simply closes the popup.
  if (!text.empty() && engine::text::CharacterCount(text) <= kMinCharacters) UIToast::ShowNotice(kTooShort, kNoticeSeconds);
}

void PopupFeedback::Feedback(int star) {
  UIAnim* popup = anim.get();
  if (!popup) return;
  popup->Show([self = engine::Ref<PopupFeedback>(this), star] {
    if (!self) return;
    if (self->contentFeedback) self->contentFeedback->set_text("");
    engine::ui::Button* submit = self->submitFeedbackButton.get();
    if (!submit) return;
    // Comes after the text is cleared: a change report for the empty text would turn the button
    // off through OnFeedbackChanged.
    submit->set_interactable(true);
    // The listener of the last opening would otherwise stay and submit a second time with its old
    // star count.
    submit->onClick.RemoveAllListeners();
    submit->onClick.Bind([self, star] {
      if (self) self->SubmitFeedback(star);
    }, self.get());
  });
}

void PopupFeedback::SubmitFeedback(int star) {
  // Blocks a second press while the popup is closing; the next Feedback call turns the button on
  // again.
  if (submitFeedbackButton) submitFeedbackButton->set_interactable(false);
  const std::string text = contentFeedback ? contentFeedback->text() : std::string();
  if (text.empty()) {
    Hide();
    return;
  }
  const bool consent = PersonalDataConsent::IsGiven();
  const auto& keys = AnalyticsEvents::FEEDBACK_PARAMETERS;
  FirebaseManager::LogEvent(AnalyticsEvents::AD_INIT_EXCEPTION,
                            {{std::string(keys[0].key), engine::Application::identifier()},
                             {std::string(keys[1].key), engine::PlatformName(engine::Application::platform())},
                             {std::string(keys[2].key), consent ? AnalyticsValue(text) : AnalyticsValue()},
                             {std::string(keys[3].key), star}});

  // The player hears how it went once the form is gone and the service has answered.
  struct Outcome {
    bool hidden = false;
    // Empty until the service answers, which keeps "no answer yet" apart from a refusal. Tell is
    // called from both sides, and the first call finds the other half missing and stays silent: an
    // answer before the hide shows its toast only when the hide ends.
    std::optional<bool> taken;
    void Tell() const {
      if (!hidden || !taken) return;
      if (*taken) {
        UIToast::ShowLoading(kThankYou, kNoticeSeconds);
      } else {
        UIToast::ShowNotice(kNotSent, kNoticeSeconds);
      }
    }
  };
  // Shared by the two callbacks, which both run on after this method has returned.
  auto outcome = std::make_shared<Outcome>();
  const ::UserData* user = DataManager::UserData();
  engine::MainThreadDispatcher::Enqueue(PostFeeback(text, user ? user->id : std::string(), "", [outcome](bool taken) {
    outcome->taken = taken;
    outcome->Tell();
  }));
  auto hidden = [outcome] {
    outcome->hidden = true;
    outcome->Tell();
  };
  // A popup that is already hidden has no animation to wait for, so its half is marked done at
  // once.
  if (UIAnim* popup = anim.get(); popup && popup->status() != UIAnimStatus::IsHide) {
    popup->Hide(hidden);
  } else {
    hidden();
  }
}

engine::Routine PopupFeedback::PostFeeback(const std::string& feedback, const std::string& userId,
                                           const std::string& facebookeId, Result result) {
  // This method is not a coroutine itself: it reads its reference arguments before returning and
  // hands values to Send. As a coroutine it could resume after the caller's temporary strings were
  // gone.
  if (entryFeedbackId.empty() || googleFormID.empty()) return Refused(std::move(result));
  std::string url = FormAddress();
  if (url.empty()) return Refused(std::move(result));
  return Send(std::move(url), BuildForm(feedback, userId, facebookeId, PersonalDataConsent::IsGiven()),
              std::move(result));
}

std::string PopupFeedback::FormAddress() const {
  if (!IsSafeAddress(urlGoogleForm)) {
    engine::Debug::LogError("PopupFeedback: the form address must be HTTPS: " + urlGoogleForm);
    return {};
  }
  std::string url = urlGoogleForm;
  const std::string place = kFormIdPlace;
  const std::string id = engine::EscapePathSegment(googleFormID);
  // The search goes on behind the inserted id, so an id that contains the placeholder is not
  // replaced again. With a match at 10 and an id of 4 characters, it continues at 14.
  for (std::size_t at = url.find(place); at != std::string::npos; at = url.find(place, at + id.size()))
    url.replace(at, place.size(), id);
  return url;
}

engine::WebForm PopupFeedback::BuildForm(const std::string& feedback, const std::string& userId,
                                         const std::string& facebookeId, bool consent) const {
  engine::WebForm form;
  form.AddField(entryFeedbackId, feedback);
  // Without consent the form carries the text alone. With it, the user fields are added where the
  // form has an entry name for them; an empty name leaves that field out.
  if (!consent) return form;
  if (!entryUserId.empty()) form.AddField(entryUserId, userId);
  if (!entryFacebookeId.empty()) form.AddField(entryFacebookeId, facebookeId);
  if (!entryUserData.empty()) form.AddField(entryUserData, ProfileJson());
  return form;
}

void PopupFeedback::Hide() {
  // Acts only on a fully shown popup, so a call during another animation is ignored.
  if (anim && anim->status() == UIAnimStatus::IsShow) anim->Hide();
}
