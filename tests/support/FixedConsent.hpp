#pragma once
// The player's consent to share personal data, fixed by the test and wired into the runtime.
#include <memory>

#include "framework/PersonalDataConsent.hpp"
#include "framework/Wiring.hpp"

namespace tarmac::test {

class FixedConsent final : public PersonalDataConsent {
 public:
  explicit FixedConsent(bool given) : given_(given) {}
  bool Given() override { return given_; }

  static void Wire(bool given) { Wiring<PersonalDataConsent>::Wire(std::make_unique<FixedConsent>(given)); }

 private:
  bool given_;
};

}  // namespace tarmac::test
