#pragma once
// The start-up step for tracking authorisation. On this platform there is no tracking prompt: the
// step only starts attribution between two short pauses, and the status stays NOT_DETERMINED unless
// something sets it (another platform's prompt, or a test). The consent answer reads the status: a
// denied or restricted authorisation never allows personalised ads.
//
// One component per application, beside the attribution component it starts. Main thread only.
#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "services/AppsFlyerHelper.hpp"

enum class ATTStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

class ATTHelper : public engine::MonoBehaviour {
 public:
  // Taken from the same object when left empty.
  engine::Ref<::AppsFlyerHelper> appsFlyerHelper;

  static ATTHelper* instance();
  static ATTStatus status();
  static void SetStatus(ATTStatus status);
  // The live component's attribution component; none without a live component.
  static ::AppsFlyerHelper* AppsFlyerHelper();

  // About 0.2 s: a pause, the attribution start, a pause. Without an attribution component the start
  // is skipped with a warning and the step still ends.
  static engine::Routine DOCheckATT();

  void Awake() override;
  void OnDestroy() override;
};
