#pragma once
// The start-up object of the first scene: the start-up sequence (AdsSplash) with its opening
// interstitial and opening rectangle units, and the birth-year screen it shows beside the rectangle.
// It is an object of its own, apart from the ads facade, so that its removal after start-up takes
// nothing else with it. Widget names are the paths a player's clicks (and the UI driver) go by:
//   AdsSplash/BirthYear/{YearPrev/Text, YearNext/Text, YearSelect, YearConfirm, ConsentNotice/{Agree, PrivacyPolicy}}
namespace engine {
class GameObject;
}

class StartUp {
 public:
  static constexpr const char* kName = "AdsSplash";

  static engine::GameObject* Build();
};
