#pragma once
// Whether the player has agreed that data about them (their ids, their profile, what they type) may
// go to outside services, as the layers below the consent gathering see it. The composition root
// wires it to the consent gathering's answer (framework/Wiring.hpp). Unwired, there is no consent.
#include "framework/Wiring.hpp"

class PersonalDataConsent {
 public:
  virtual ~PersonalDataConsent() = default;
  virtual bool Given() = 0;

  // The wired answer; false when nothing is wired.
  static bool IsGiven() {
    PersonalDataConsent* consent = Wiring<PersonalDataConsent>::Get();
    return consent && consent->Given();
  }
};
