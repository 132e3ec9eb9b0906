#pragma once
// Privacy consent, gathered through the consent platform (sdk::ConsentPlatform) before any ad is
// requested, and the one answer every ad network and the start-up ask: may ads be requested, and may
// they be personalised (AdRequests)?
//
// A consent run (DOGatherConsent) refreshes the consent information, shows the consent form when the
// platform requires it, and reports every step to analytics ("ump_check", "ump_update_success_<status>",
// "ump_loadshow", ..., "ump_status_<status>", "ump_can_request_True/False"). Each wait for the
// platform is bounded (updateTimeOut, formTimeOut, real seconds); a wait that runs out counts as a
// failed step, and an answer that comes after it is ignored.
//
// The answer: ads may be requested when the platform allows them; a failed step (HasError: an error,
// a time-out, or a denied tracking authorisation) also lets them through for the rest of the run, but
// only non-personalised. Ads are personalised only when the platform allows personalisation, tracking
// is not denied or restricted, and the player has not confirmed a birth year under the age of consent.
// Nothing else (no toggle, no picker) grants consent.
//
// One component per application; its static API works on the running runtime. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "sdk/ConsentTypes.hpp"

enum class AdRequestConsent { None, NonPersonalised, Personalised };

class UMP : public engine::MonoBehaviour {
 public:
  static constexpr const char* TAG = "UMP ";
  // Below this age (from the confirmed birth year) a player is tagged as under the age of consent.
  static constexpr int kAgeOfConsent = 16;

  // Designer-set.
  sdk::DebugGeography debugGeography = sdk::DebugGeography::Disabled;
  std::vector<std::string> testDeviceIds;
  engine::Ref<engine::ui::Button> buttonReset;
  float updateTimeOut = 10.0f;
  float formTimeOut = 120.0f;

  static UMP* instance();
  static bool HasError();
  static bool isChecking();

  static AdRequestConsent AdRequests();
  static bool CanRequestAds();
  static bool PersonalisedAds();

  // One consent run; with `reset` the consent information is forgotten first. Refused (logged, ends
  // at once) without a live component or while another run is checking.
  static engine::Routine DOGatherConsent(bool reset);
  static void ResetConsentInformation();
  // Shows the platform's privacy options form; `onComplete` gets the error message, empty on success.
  static void ShowPrivacyOptionsForm(engine::ui::Button* privacyButton, std::function<void(const std::string&)> onComplete);

  void Awake() override;
  void OnDestroy() override;
};
