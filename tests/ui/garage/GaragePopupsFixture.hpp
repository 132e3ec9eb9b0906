#pragma once
// The app-wide interface (garage popups included) over a loaded hub and a standing car in Play, with
// the ads the popups ask for recorded ("placement/item") and each answer at hand, the analytics
// events and the toasts noted, and small helpers for the wallet and the vehicle catalogue.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/interface/AppInterface.hpp"
#include "data/CurrencyManager.hpp"
#include "data/DataManager.hpp"
#include "data/UserData.hpp"
#include "data/UpgradeItem.hpp"
#include "data/VehicleDatas.hpp"
#include "engine/render/DisplaySize.hpp"
#include "engine/ui/UiDriver.hpp"
#include "framework/StringExtend.hpp"
#include "framework/Wiring.hpp"
#include "tests/cars/DriverFixture.hpp"
#include "tests/ui/hud/NoticeToastFixture.hpp"
#include "ui/framework/PopupIAP.hpp"
#include "ui/framework/UIAnim.hpp"
#include "ui/missions/RewardedVideo.hpp"
#include "ui/results/EndScreenAds.hpp"

namespace tarmac::test {

struct GarageAdLog {
  std::vector<std::string> videos, interstitials;
  std::function<void(RewardedVideo::Outcome)> videoResult;       // the last video's
  std::function<void(EndScreenAds::Outcome, bool)> interResult;  // the last interstitial's
};

struct GarageVideos : RewardedVideo {
  explicit GarageVideos(GarageAdLog& log) : log(log) {}
  void Show(std::function<void(Outcome)> onResult, const std::string& placement, const std::string& item) override {
    log.videos.push_back(placement + "/" + item);
    log.videoResult = std::move(onResult);
  }
  GarageAdLog& log;
};

struct GarageInterstitials : EndScreenAds {
  explicit GarageInterstitials(GarageAdLog& log) : log(log) {}
  void ShowInterstitial(std::function<void(Outcome, bool)> onResult, const std::string& placement,
                        const std::string& item, bool force) override {
    log.interstitials.push_back(placement + "/" + item + (force ? "/forced" : ""));
    log.interResult = std::move(onResult);
  }
  bool MrecEnabled() override { return false; }
  BannerSpot Banner() override { return BannerSpot::None; }
  void ShowMrecLeftCenter(int, int) override {}
  void HideMrec() override {}
  GarageAdLog& log;
};

class GaragePopupsTest : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    engine::DisplaySize::Set(1080.0f, 1920.0f);
    AppInterface::Build();
    toast.emplace();
    Step();
    Wire();
  }
  // The recording ads, again after anything rewired the game.
  void Wire() {
    Wiring<RewardedVideo>::Wire(std::make_unique<GarageVideos>(ads));
    Wiring<EndScreenAds>::Wire(std::make_unique<GarageInterstitials>(ads));
  }

  // The live vehicle catalogue as the garage tests want it: car_a owned (1 star), car_b for 1000
  // cash (1 star), car_c for two videos (3 stars), all on sale; each on the first wheel and paint, with
  // four tracks of three levels, a level costing 100 x (level + 1) and adding 10 to a stat of 200.
  static void StockVehicles() {
    ::VehicleDatas& vehicles = Vehicles();
    vehicles.list.resize(2);
    vehicles.list.emplace_back().id = "car_c";
    vehicles.list[2].name = "Item car_c";
    vehicles.UpdateIndex();
    const struct {
      CurrencyType currency;
      int price, star;
    } rows[] = {{CurrencyType::Soft, 0, 1}, {CurrencyType::Soft, 1000, 1}, {CurrencyType::Ad, 2, 3}};
    for (std::size_t i = 0; i < vehicles.list.size(); ++i) {
      VehicleBase& v = vehicles.list[i];
      v.currencyType = rows[i].currency;
      v.price = rows[i].price;
      v.star = rows[i].star;
      v.isOwner = i == 0;
      v.isUnlocked = true;  // on sale
      v.specialList() = {{"wheel", "Item wheel_a"}, {"paint", "Item paint_a"}};
      v.upgrade().clear();
      for (const char* id : {"top_speed", "acceleration", "handling", "nitro"}) {
        UpgradeItem& track = v.upgrade().emplace_back();
        track.id = id;
        track.name = id;
        track.maxLevel = 3;
        track.priceBase = 100;
        track.priceStep = 100;
        track.priceScale = 1.0f;
        track.valueBase = 200.0f;
        track.valueMax = 230.0f;
      }
    }
    vehicles.set_current(&vehicles.list[0]);
  }
  static VehicleBase& Vehicle(int i) { return Vehicles().list[static_cast<std::size_t>(i)]; }

  // Plays a second of real time: every show and hide with the default times is over.
  void Settle() { Seconds(1.0f); }
  static void Click(const std::string& path) { engine::ui::UiDriver::Click(path); }
  static std::string Text(const std::string& path) { return engine::ui::UiDriver::ReadText(path); }
  static bool Visible(const std::string& path) { return engine::ui::UiDriver::IsVisible(path); }
  static UserData& User() { return *DataManager::UserData(); }
  static ::VehicleDatas& Vehicles() { return *DataManager::VehicleDatas(); }
  static int Soft() { return CurrencyManager::TotalSoft(); }
  static void SetSoft(int value) { CurrencyManager::SetTotalSoft(value); }

  // The toast's text as shown (upper case), empty when it is not up.
  std::string Toast() const { return toast->up() ? toast->text() : std::string(); }
  static bool ShopShown() {
    PopupIAP* shop = PopupIAP::instance();
    return shop && shop->anim && shop->anim->status() != UIAnimStatus::IsHide;
  }
  // The analytics events named `name` (as the game names it) that were sent, with their parameters.
  static std::vector<sdk::AnalyticsService::Event> Events(const std::string& name) {
    std::vector<sdk::AnalyticsService::Event> found;
    for (const auto& event : service().events())
      if (event.name == StringExtend::RegexToId(name)) found.push_back(event);
    return found;
  }
  static bool Sent(const std::string& name) { return !Events(name).empty(); }

  GarageAdLog ads;
  std::optional<NoticeToastScene> toast;
};

}  // namespace tarmac::test
