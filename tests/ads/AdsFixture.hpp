#pragma once
// A fresh world for ads tests: the services fixture (analytics stand-in), settings registered in code
// (so a test states the network list it needs), a stand-in data hub and a facade built with
// scriptable adapters. Status reports and pause requests go through the dispatcher: Step() applies them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsDataSource.hpp"
#include "ads/AdsManager.hpp"
#include "ads/AdsManagerTemplate.hpp"
#include "ads/AdsSettings.hpp"
#include "data/GameConfig.hpp"
#include "data/UserData.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/resources/Resources.hpp"
#include "tests/ads/FakeAdsAdapter.hpp"
#include "tests/services/ServicesFixture.hpp"

namespace tarmac::test {

// One result callback's calls, as "Event/Type".
struct ResultLog {
  std::vector<std::string> calls;
  AdResultCallback Callback() {
    return [this](AdEvent e, AdType t) { calls.push_back(Name(e) + "/" + Name(t)); };
  }
};

class AdsTest : public ServicesTest {
 protected:
  // Registers settings with the given network list as the asset "AdsSettingsAsset".
  AdsSettings* RegisterSettings(std::vector<AdMediation> networks = {AdMediation::IRON, AdMediation::ADMOB},
                                float ratioInterPerReward = 5.0f) {
    auto settings = std::make_unique<AdsSettings>();
    settings->adsNetWork = std::move(networks);
    settings->ratioInterPerReward = ratioInterPerReward;
    return engine::Resources::Register(AdsSettings::fileName, std::move(settings));
  }

  // The stand-in hub: its configuration, profile and review flag become the facade's data.
  void InstallHub() {
    AdsDataSource::Install({[this] { return &hubConfig; }, [this] { return &hubProfile; }, [this] { return inReview; }});
  }

  struct Facade {
    AdsManager* manager;
    FakeAdsAdapter* iron;
    FakeAdsAdapter* max;
    FakeAdsAdapter* admob;
  };
  // A facade with an adapter for each network; its first frame has run.
  Facade CreateFacade() {
    engine::GameObject* go = engine::GameObject::Create("AdsManager");
    auto* manager = go->AddComponent<AdsManager>();
    auto adapter = [&](AdMediation network) {
      auto* a = go->AddComponent<FakeAdsAdapter>();
      a->network = network;
      return a;
    };
    Facade f{manager, adapter(AdMediation::IRON), adapter(AdMediation::MAX), adapter(AdMediation::ADMOB)};
    manager->iron = f.iron;
    manager->max = f.max;
    manager->admob = f.admob;
    Step();
    return f;
  }

  // Counts the statuses the bus applies, as "Type/Event".
  void RecordBus() {
    AdsManager::OnStateChanged().Add(this, [this](AdType t, AdEvent e, const std::string&, const std::string&) {
      bus.push_back(Name(t) + "/" + Name(e));
    });
  }

  // Moves the calendar clock on.
  static void AdvanceSeconds(double seconds) {
    engine::Clock::Advance(static_cast<std::int64_t>(seconds * static_cast<double>(engine::Clock::TicksPerSecond)));
  }

  GameConfig hubConfig;
  UserData hubProfile;
  bool inReview = false;
  std::vector<std::string> bus;
};

}  // namespace tarmac::test
