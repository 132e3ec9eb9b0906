// The older pickers: stage and level cards (unlock by the player's level, the notice mark, a click
// that makes the item current) and the showroom's map panel.
#include <gtest/gtest.h>

#include <vector>

#include "data/DataManager.hpp"
#include "data/MapDatas.hpp"
#include "data/StageDatas.hpp"
#include "data/UserData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "tests/data/HubFixture.hpp"
#include "ui/levels/UILevel.hpp"
#include "ui/levels/UIShowRoom.hpp"
#include "ui/levels/UIStage.hpp"
#include "ui/showroom/MapSelector.hpp"

namespace tarmac::test {
namespace {

// Builds the cards and the map panel in code, fires their button events and checks both what they
// show and what they change in the hub's data. SetUp loads the hub first, because the cards are
// filled with pointers to its stages and levels. A card is made, then filled, then clicked, and a
// handler on OnSelected records which card reported the choice.
class OlderPickersTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    LoadedHub();
  }

  // A card with its own button and both marks.
  template <class Card>
  static Card* MakeCard() {
    engine::GameObject* go = engine::GameObject::Create("Card");
    // Kept inactive until the button and both marks are in place, so whatever the card does on
    // activation finds them.
    go->SetActive(false);
    go->AddComponent<engine::ui::Button>();
    auto* card = go->AddComponent<Card>();
    card->iconLock = engine::GameObject::Create("Lock", go->transform());
    card->iconNotice = engine::GameObject::Create("Notice", go->transform());
    go->SetActive(true);
    return card;
  }
  // A reference into the hub's own list, not a copy: what a test sets here is what the card reads,
  // and what the card writes can be checked here.
  static Stage& Desert() { return DataManager::StageDatas()->list[1]; }
};

TEST_F(OlderPickersTest, AStageOpensOncePlayerLevelIsAboveItsPrice) {
  Stage& desert = Desert();
  desert.unlock = CurrencyType::Level;
  // With Level as the currency the price is a player level, and it must be exceeded: at price 3,
  // level 3 keeps the stage shut and level 4 opens it.
  desert.unlockPrice = 3;
  desert.isUnlocked = false;
  DataManager::UserData()->levelData.set_level(3);
  auto* card = MakeCard<UIStage>();
  card->FillData(&desert);
  EXPECT_FALSE(desert.isUnlocked);
  EXPECT_TRUE(card->iconLock->activeSelf());
  EXPECT_EQ(card->gameObject()->name(), desert.name);

  DataManager::UserData()->levelData.set_level(4);
  card->FillData(nullptr);  // keeps its stage
  // The unlock is written back to the stage, not just shown by hiding the lock.
  EXPECT_TRUE(desert.isUnlocked);
  EXPECT_FALSE(card->iconLock->activeSelf());
}

TEST_F(OlderPickersTest, ClickingAStageMarksItSeenMakesItCurrentAndTells) {
  Stage& desert = Desert();
  // A count of -1 brings up the notice mark, and the click raises it to 0, which marks the stage
  // as seen.
  desert.count = -1;
  auto* card = MakeCard<UIStage>();
  card->FillData(&desert);
  EXPECT_TRUE(card->iconNotice->activeSelf());
  std::vector<UIStage*> selected;
  card->OnSelected.Add(&selected, [&selected](UIStage* c) { selected.push_back(c); });
  // MakeCard never assigns the card's button, so the card has picked up the one on its own object
  // by now.
  card->button->onClick.Invoke();
  EXPECT_EQ(desert.count, 0);
  EXPECT_EQ(DataManager::StageDatas()->current(), &desert);
  EXPECT_EQ(selected, std::vector<UIStage*>{card});
}

TEST_F(OlderPickersTest, ClickingALevelMakesItTheCurrentLevel) {
  StageLevel& level = Desert().levels[0];
  level.count = -1;
  auto* card = MakeCard<UILevel>();
  card->FillData(&level);
  std::vector<UILevel*> selected;
  card->OnSelected.Add(&selected, [&selected](UILevel* c) { selected.push_back(c); });
  // Same path as for a stage, but here it is the hub's current level that has to change.
  card->button->onClick.Invoke();
  EXPECT_EQ(level.count, 0);
  EXPECT_EQ(DataManager::StageDatas()->currentLevel(), &level);
  EXPECT_EQ(selected, std::vector<UILevel*>{card});
}

TEST_F(OlderPickersTest, TheShowRoomButtonsOpenTheMapListOfTheirMode) {
  // Registers one list per mode, holding a single map named after that mode, under the resource
  // path the mode's name completes. This has to happen before the panel is used, so the selector
  // can load its lists without asset files.
  for (MapDatas::Mode mode : {MapDatas::Mode::Free, MapDatas::Mode::Career}) {
    auto list = std::make_unique<MapDatas>();
    list->mode = mode;
    list->mapList.push_back({MapDatas::ModeName(mode), MapDatas::ModeName(mode), {}, {}});
    engine::Resources::Register(std::string(MapDatas::resourceDataPath) + "/" + MapDatas::ModeName(mode), std::move(list));
  }
  engine::GameObject* go = engine::GameObject::Create("UIShowRoom");
  // Inactive while its fields are assigned, for the same reason as in MakeCard.
  go->SetActive(false);
  auto* panel = go->AddComponent<UIShowRoom>();
  panel->mapSelector = engine::GameObject::Create("MapSelector", go->transform())->AddComponent<MapSelector>();
  panel->freeModeButton = engine::GameObject::Create("Free", go->transform())->AddComponent<engine::ui::Button>();
  panel->careerModeButton = engine::GameObject::Create("Career", go->transform())->AddComponent<engine::ui::Button>();
  go->SetActive(true);
  Step();
  // The map list stays closed until a mode is picked.
  EXPECT_FALSE(panel->mapSelector->gameObject()->activeSelf());

  panel->careerModeButton->onClick.Invoke();
  EXPECT_TRUE(panel->mapSelector->gameObject()->activeSelf());
  EXPECT_EQ(panel->mapSelector->mode, MapDatas::Mode::Career);
  // The list is still open from the career click, so this covers changing the mode of an open
  // list.
  panel->freeModeButton->onClick.Invoke();
  EXPECT_EQ(panel->mapSelector->mode, MapDatas::Mode::Free);
}

}  // namespace
}  // namespace tarmac::test
