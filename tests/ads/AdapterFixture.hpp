#pragma once
// A world for the network adapters on their stand-ins: a facade (the status bus and the pause), the
// consent the networks need, settings with unit ids, and the adapter of one network on the facade's
// object. Run(seconds) plays real time in 50 ms frames; the stand-ins answer on real time.
#include <string>
#include <vector>

#include "ads/adapters/AdmobHelper.hpp"
#include "ads/adapters/IronHelper.hpp"
#include "ads/adapters/MaxHelper.hpp"
#include "engine/core/Time.hpp"
#include "sdk/AdmobService.hpp"
#include "sdk/ConsentPlatform.hpp"
#include "sdk/IronSourceService.hpp"
#include "tests/ads/AdsFixture.hpp"

namespace tarmac::test {

class AdapterTest : public AdsTest {
 protected:
  // Settings with one AdMob unit id per format (Android), and a facade of its own.
  AdsSettings* Begin(std::vector<AdMediation> networks = {AdMediation::IRON, AdMediation::ADMOB}) {
    AdsSettings* settings = RegisterSettings(std::move(networks));
    settings->ADMOB_Android.rewardIds = {"reward-1"};
    settings->ADMOB_Android.interIds = {"inter-1"};
    settings->ADMOB_Android.rewardInterIds = {"reward-inter-1"};
    facade = engine::GameObject::Create("AdsManager");
    facade->AddComponent<AdsManager>();
    Step();
    RecordBus();
    return settings;
  }
  static void GiveConsent() { sdk::ConsentPlatform::Current().RememberChoice(sdk::ConsentChoice::Personalised); }

  template <class T>
  T* Add() {
    return facade->AddComponent<T>();
  }


 public:
  // Starts the IronSource network and lets it set up and load both formats.
  IronHelper* StartIron() {
    auto* iron = Add<IronHelper>();
    iron->Init(false);
    Run(2.0f);
    return iron;
  }
  // Initialises AdMob, prepares both formats and lets them load.
  AdmobHelper* StartAdmob() {
    auto* admob = Add<AdmobHelper>();
    admob->StartCoroutine(admob->DOInit({}));
    Run(0.5f);
    admob->RewardInit();
    admob->InterInit();
    Run(1.0f);
    return admob;
  }

 protected:
  void Run(float seconds) { runtime->RunFor(seconds, 0.05f); }
  static float TimeScale() { return engine::Time::timeScale(); }
  static sdk::IronSourceService& iron() { return sdk::IronSourceService::Current(); }
  static sdk::AdmobService& admob() { return sdk::AdmobService::Current(); }

  // The bus's statuses of one format, as "Event".
  std::vector<std::string> BusOf(AdType type) const {
    std::vector<std::string> heard;
    const std::string prefix = Name(type) + "/";
    for (const std::string& entry : bus)
      if (entry.starts_with(prefix)) heard.push_back(entry.substr(prefix.size()));
    return heard;
  }

  engine::GameObject* facade = nullptr;
};

inline sdk::AdLoadScript NoFill(float delaySeconds = 0.1f) {
  sdk::AdLoadScript load;
  load.fills = false;
  load.delaySeconds = delaySeconds;
  return load;
}

}  // namespace tarmac::test
