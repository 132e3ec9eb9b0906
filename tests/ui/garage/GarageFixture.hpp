#pragma once
// The garage on the default game's loaded data (five vehicles, their car templates and pictures):
// the interface root with the notice toast, and the three carousels as the garage interface builds
// them, their first frame run. Cards are tapped as a player taps them (only active buttons answer).
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/CarModels.hpp"
#include "content/PhysicsLayers.hpp"
#include "content/interface/GarageInterface.hpp"
#include "content/scenes/SplashScene.hpp"
#include "data/DataManager.hpp"
#include "data/GameConfig.hpp"
#include "data/PaintDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextBase.hpp"
#include "tests/data/HubFixture.hpp"
#include "tests/ui/hud/NoticeToastFixture.hpp"
#include "ui/garage/UIPaintListView.hpp"
#include "ui/garage/UISelectVehicle.hpp"
#include "ui/garage/UIVehicleListView.hpp"
#include "ui/garage/UIWheelListView.hpp"

namespace tarmac::test {

class GarageTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    PhysicsLayers::Define();
    CarModels::Register();
    CreateMachine();
    SplashScene::SetTemplates(*engine::GameObject::Create("DataManager")->AddComponent<DataManager>());
    Step();
    ASSERT_TRUE(DataManager::IsLoaded());
  }

  // The carousels under the interface root, with the toast beside them.
  GarageCarousels BuildCarousels() {
    toast = std::make_unique<NoticeToastScene>();
    GarageCarousels made = GarageInterface::BuildCarousels(UIAnimManager::instance()->gameObject());
    Step();
    return made;
  }

  static VehicleDatas& vehicles() { return *DataManager::VehicleDatas(); }
  static WheelDatas& wheels() { return *DataManager::WheelDatas(); }
  static void Tap(const engine::Ref<engine::ui::Button>& button) { ASSERT_TRUE(button->Press()); }
  static void Tap(UISelectItemCard* card) { ASSERT_TRUE(card->button->Press()); }
  static std::string Text(const engine::Ref<engine::ui::TextBase>& label) { return label->text(); }
  static bool Shown(const engine::Ref<engine::ui::Button>& button) { return button->gameObject()->activeInHierarchy(); }

  // The "id" parameters of the events the analytics service received under `name` (as sent: an id).
  static std::vector<std::string> EventIds(const std::string& name) {
    std::vector<std::string> ids;
    for (const auto& e : service().events())
      if (e.name == name && e.parameters)
        for (const auto& p : *e.parameters)
          if (p.name == "id") ids.push_back(std::get<std::string>(p.value));
    return ids;
  }

  std::unique_ptr<NoticeToastScene> toast;
};

}  // namespace tarmac::test
