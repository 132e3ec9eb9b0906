// The map lists under "Datas/Maps" and the showroom's map selector that shows one of them as rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/MapDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/EngineFixture.hpp"
#include "ui/showroom/MapSelector.hpp"
#include "ui/showroom/UIMapItem.hpp"

namespace tarmac::test {
namespace {

// Every test registers its lists before the first call that reads MapDatas, because the set of
// lists is fixed at that first load. The selector is built by hand with its own row prefab, so no
// scene is needed.
class MapSelectorTest : public EngineTest {
 protected:
  // A list of `count` maps named "<prefix>0", "<prefix>1", ...
  static MapDatas* RegisterList(const std::string& path, MapDatas::Mode mode, int count, const std::string& prefix) {
    auto list = std::make_unique<MapDatas>();
    list->mode = mode;
    // The first two fields get the same text, so one string such as "f1" serves to check both a
    // row's label and the id of the picked map.
    for (int i = 0; i < count; ++i) list->mapList.push_back({prefix + std::to_string(i), prefix + std::to_string(i), {}, {}});
    // Resources takes over the list. The pointer handed back is what the tests compare with the
    // results of the look-ups.
    return engine::Resources::Register(std::string(MapDatas::resourceDataPath) + "/" + path, std::move(list));
  }

  // Builds a selector with a title label, a container and a row prefab, but shows nothing: the
  // rows appear only when a test calls Show.
  MapSelector* MakeSelector() {
    engine::Prefab* row = engine::Resources::RegisterPrefab("Tests/MapRow", [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("MapRow", parent);
      // The offset of -40 is there to be found again: a row that lost the prefab's local position
      // on its way into the container would not show it.
      root->transform()->set_localPosition({0.0f, -40.0f, 0.0f});
      auto* item = root->AddComponent<UIMapItem>();
      item->nameLabel = engine::GameObject::Create("Name", root->transform())->AddComponent<engine::ui::Text>();
      item->selectButton = root->AddComponent<engine::ui::Button>();
      return root;
    });
    auto* selector = engine::GameObject::Create("MapSelector")->AddComponent<MapSelector>();
    selector->modeLabel = engine::GameObject::Create("Title", selector->transform())->AddComponent<engine::ui::Text>();
    engine::GameObject* container = engine::GameObject::Create("Content", selector->transform());
    // The container stands away from the origin so that a row placed by world position would be
    // noticed. Such a row would end at local (-100, -240, 0) instead of the prefab's (0, -40, 0).
    container->transform()->set_position({100.0f, 200.0f, 0.0f});
    selector->itemContainer = container->transform();
    selector->itemPrefab = row;
    return selector;
  }

  // The names of the shown rows, and the count of every row.
  static std::vector<std::string> ShownNames(const MapSelector& selector) {
    std::vector<std::string> names;
    // Rows left over from a longer list stay in mapItems but are inactive, so they are skipped
    // here, and the size of mapItems can be larger than this result.
    for (const engine::Ref<UIMapItem>& row : selector.mapItems)
      if (row->gameObject()->activeSelf()) names.push_back(row->nameLabel->text());
    return names;
  }
};

TEST_F(MapSelectorTest, WithoutListsNothingLoadsAndEveryLookUpGivesNone) {
  EXPECT_EQ(MapDatas::instance(), nullptr);
  EXPECT_TRUE(log->Contains("Cannot Load Map Data"));
  EXPECT_EQ(MapDatas::GetListMap(MapDatas::Mode::Free), nullptr);

  MapSelector* selector = MakeSelector();
  selector->Show(MapDatas::Mode::Free);
  // The title is set even though there is no list to fill the rows from.
  EXPECT_EQ(selector->modeLabel->text(), "FREEMODE");
  EXPECT_TRUE(selector->mapItems.empty());
}

TEST_F(MapSelectorTest, TheFirstListHoldsEveryListAndLoadsOnce) {
  MapDatas* career = RegisterList("Career", MapDatas::Mode::Career, 2, "career");
  MapDatas* free = RegisterList("Free", MapDatas::Mode::Free, 1, "free");
  ASSERT_EQ(MapDatas::instance(), career);  // lists load ordered by path
  // The instance is the first list by path, and its datas holds all the loaded lists including
  // itself. "Career" sorts before "Free", so career comes first.
  EXPECT_EQ(career->datas, (std::vector<MapDatas*>{career, free}));
  EXPECT_EQ(MapDatas::GetListMap(MapDatas::Mode::Free), &free->mapList);
  EXPECT_EQ(MapDatas::GetListMap(MapDatas::Mode::Career), &career->mapList);

  RegisterList("More", MapDatas::Mode::Free, 3, "more");  // after the load: not seen
  // The look-up still gives the first Free list with its one map, not the three maps registered
  // late.
  EXPECT_EQ(MapDatas::GetListMap(MapDatas::Mode::Free), &free->mapList);
}

TEST_F(MapSelectorTest, AModeNoListHasGivesNone) {
  RegisterList("Free", MapDatas::Mode::Free, 1, "free");
  EXPECT_EQ(MapDatas::GetListMap(MapDatas::Mode::Career), nullptr);
}

TEST_F(MapSelectorTest, RowsAreKeptAndMadeOnDemand) {
  RegisterList("Career", MapDatas::Mode::Career, 3, "c");
  RegisterList("Free", MapDatas::Mode::Free, 5, "f");
  MapSelector* selector = MakeSelector();

  selector->Show(MapDatas::Mode::Free);
  EXPECT_EQ(selector->modeLabel->text(), "FREEMODE");
  EXPECT_EQ(ShownNames(*selector), (std::vector<std::string>{"f0", "f1", "f2", "f3", "f4"}));

  selector->Show(MapDatas::Mode::Career);
  EXPECT_EQ(selector->modeLabel->text(), "CAREERMODE");
  // Five rows were made for Free and none is destroyed for the three maps of Career. The last two
  // are only hidden, which is why ShownNames gives three names.
  EXPECT_EQ(selector->mapItems.size(), 5u);
  EXPECT_EQ(ShownNames(*selector), (std::vector<std::string>{"c0", "c1", "c2"}));

  UIMapItem* third = selector->mapItems[2].get();
  EXPECT_EQ(third->transform()->parent(), selector->itemContainer.get());
  EXPECT_EQ(third->transform()->localPosition(), (engine::Vector3{0.0f, -40.0f, 0.0f}));
}

TEST_F(MapSelectorTest, ShowingALongerListAddsRows) {
  RegisterList("Career", MapDatas::Mode::Career, 3, "c");
  RegisterList("Free", MapDatas::Mode::Free, 5, "f");
  MapSelector* selector = MakeSelector();
  selector->Show(MapDatas::Mode::Career);
  // The row is held across the second Show to prove that the longer list keeps the three rows it
  // has and adds two, rather than building five new ones.
  const engine::Ref<UIMapItem> first = selector->mapItems.front();
  selector->Show(MapDatas::Mode::Free);
  EXPECT_EQ(selector->mapItems.size(), 5u);
  EXPECT_EQ(selector->mapItems.front(), first);
  EXPECT_EQ(ShownNames(*selector).size(), 5u);
}

TEST_F(MapSelectorTest, ClickingARowPicksItsMap) {
  RegisterList("Free", MapDatas::Mode::Free, 2, "f");
  MapSelector* selector = MakeSelector();
  selector->Show(MapDatas::Mode::Free);
  Step();
  // Showing a list picks nothing by itself; the current map stays empty until a row is clicked.
  EXPECT_FALSE(MapDatas::currentMap().has_value());
  // The button's event is invoked directly, with no pointer involved. Row 1 is the second one, so
  // the picked id must be "f1".
  selector->mapItems[1]->selectButton->onClick.Invoke();
  ASSERT_TRUE(MapDatas::currentMap().has_value());
  EXPECT_EQ(MapDatas::currentMap()->id, "f1");
}

}  // namespace
}  // namespace tarmac::test
