/*
 * Works out the consent status from the request, the scripted region and any choice held, and
 * answers through callbacks queued in answers_. A successful Update settles the status; the form
 * is shown only while that is Required, and a choice made there moves it to Obtained. The form
 * call should therefore wait for Update's answer: while the status is Unknown it reports success
 * without a form.
 */
#include "sdk/ConsentPlatform.hpp"

#include <utility>

namespace sdk {

ConsentPlatform& ConsentPlatform::Current() { return engine::Runtime::Current().Service<ConsentPlatform>(); }

void ConsentPlatform::Update(const ConsentRequest& request, Answer onDone) {
  requests_.push_back(request);
  if (script.updateNeverAnswers) return;
  answers_.Schedule(script.updateDelaySeconds, [this, request, onDone = std::move(onDone), error = script.updateError] {
    // A failed update leaves the status and choice as they were, so consent obtained earlier still
    // counts.
    if (error) return onDone(FormError{*error});
    Refresh(request);
    onDone(std::nullopt);
  });
}

void ConsentPlatform::Refresh(const ConsentRequest& request) {
  switch (request.debug.geography) {
    case DebugGeography::EEA: inEEA_ = true; break;
    case DebugGeography::NotEEA: inEEA_ = false; break;
    case DebugGeography::Disabled: inEEA_ = script.region == ConsentRegion::EEA; break;
  }
  underAge_ = request.tagUnderAgeOfConsent;
  // Age and region outrank a held choice, but choice_ stays, so a later request inside the EEA
  // gives Obtained without a new form.
  if (underAge_ || !inEEA_) status_ = ConsentStatus::NotRequired;
  else status_ = choice_ ? ConsentStatus::Obtained : ConsentStatus::Required;
}

bool ConsentPlatform::CanRequestAds() const {
  return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

bool ConsentPlatform::PersonalisedAdsAllowed() const {
  if (!CanRequestAds() || underAge_) return false;
  return status_ == ConsentStatus::NotRequired || choice_ == ConsentChoice::Personalised;
}

void ConsentPlatform::Reset() {
  ++resets_;
  status_ = ConsentStatus::Unknown;
  choice_.reset();
  underAge_ = false;
}

void ConsentPlatform::LoadAndShowConsentFormIfRequired(Answer onDone) {
  if (status_ != ConsentStatus::Required) {
    // Even with nothing to show, the answer is queued, so the callback does not run inside the
    // caller's own call.
    answers_.Schedule(0.0f, [onDone = std::move(onDone)] { onDone(std::nullopt); });
    return;
  }
  ++formsShown_;
  if (script.form == FormOutcome::Never) return;
  answers_.Schedule(script.formSeconds, [this, onDone = std::move(onDone), outcome = script.form,
                                         error = script.formError] {
    if (outcome == FormOutcome::Error) return onDone(FormError{error});
    RememberChoice(outcome == FormOutcome::AcceptAll ? ConsentChoice::Personalised : ConsentChoice::NonPersonalised);
    onDone(std::nullopt);
  });
}

void ConsentPlatform::ShowPrivacyOptionsForm(Answer onDone) {
  ++privacyFormsShown_;
  answers_.Schedule(script.formSeconds, [onDone = std::move(onDone), error = script.privacyOptionsError] {
    if (error) return onDone(FormError{*error});
    onDone(std::nullopt);
  });
}

void ConsentPlatform::RememberChoice(ConsentChoice choice) {
  choice_ = choice;
  status_ = ConsentStatus::Obtained;
  // Makes PrivacyOptionsRequired true at once; the next successful Update works the region out
  // again.
  inEEA_ = true;
}

}  // namespace sdk
