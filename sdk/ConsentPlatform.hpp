#pragma once
// The consent platform stand-in: it keeps the player's consent information, refreshes it on an
// update request, and shows the consent form when consent is required and not yet given. Consent
// is required only inside the EEA (the request's debug geography, when set, says where the device
// is); a request that tags the player as under the age of consent is never shown the form and never
// allows personalised ads. A choice given on the form is kept (as the real platform keeps it on the
// device) until Reset. Answers arrive on the main thread at a frame start, after the scripted delay
// of real time, or never when the script says so.
//
// One per runtime; main thread only.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "sdk/ConsentTypes.hpp"
#include "sdk/DueAnswers.hpp"

namespace sdk {

class ConsentPlatform : public engine::RuntimeService {
 public:
  using Answer = std::function<void(const ConsentError&)>;

  static ConsentPlatform& Current();

  // The platform's calls.
  void Update(const ConsentRequest& request, Answer onDone);
  ConsentStatus consentStatus() const { return status_; }
  bool CanRequestAds() const;
  void Reset();
  void LoadAndShowConsentFormIfRequired(Answer onDone);
  bool PrivacyOptionsRequired() const { return inEEA_; }
  void ShowPrivacyOptionsForm(Answer onDone);

  // Whether the consent information allows personalised ads: ads may be requested, the player is not
  // under the age of consent, and either no consent is needed or the player accepted personalisation.
  bool PersonalisedAdsAllowed() const;

  // A choice the player gave at an earlier launch, which the platform still holds.
  void RememberChoice(ConsentChoice choice);

  ConsentScript script;

  // What the platform received.
  const std::vector<ConsentRequest>& requests() const { return requests_; }
  int resets() const { return resets_; }
  int formsShown() const { return formsShown_; }
  int privacyFormsShown() const { return privacyFormsShown_; }

 private:
  void Refresh(const ConsentRequest& request);

  DueAnswers answers_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::optional<ConsentChoice> choice_;
  bool inEEA_ = false;
  bool underAge_ = false;
  std::vector<ConsentRequest> requests_;
  int resets_ = 0;
  int formsShown_ = 0;
  int privacyFormsShown_ = 0;
};

}  // namespace sdk
