#pragma once
// The vocabulary of the consent platform stand-in: the consent statuses (their names appear in the
// game's analytics events as the platform spells them), the debug geography, the request the game
// sends with every update, the error an answer may carry, and the script.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
std::string_view ToString(ConsentStatus status);

enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
  DebugGeography geography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequest {
  bool tagUnderAgeOfConsent = false;
  ConsentDebugSettings debug;
};

struct FormError {
  std::string message;
};
// Every answer of the platform: none when the step succeeded.
using ConsentError = std::optional<FormError>;

// Where the player is, for the platform: consent is asked for only inside the EEA.
enum class ConsentRegion { EEA, NotEEA };

// What the player chooses on the consent form.
enum class ConsentChoice { Personalised, NonPersonalised };

// How the consent form ends: the player's choice, an error, or never (the form stays on screen).
enum class FormOutcome { AcceptAll, DeclinePersonalised, Error, Never };

// How the stand-in answers. The default suits the executable: the device is outside the EEA, so the
// update answers NotRequired a fifth of a second later and no form is shown.
struct ConsentScript {
  ConsentRegion region = ConsentRegion::NotEEA;

  // Real (unscaled) seconds to the update's answer; the update fails with `updateError` when set.
  float updateDelaySeconds = 0.2f;
  std::optional<std::string> updateError;
  bool updateNeverAnswers = false;

  // The consent form: how long it is on screen (real seconds) and how it ends.
  float formSeconds = 3.0f;
  FormOutcome form = FormOutcome::AcceptAll;
  std::string formError = "Consent form could not be loaded.";

  // The privacy options form: on screen for `formSeconds`, then closed, with this error when set.
  std::optional<std::string> privacyOptionsError;
};

}  // namespace sdk
