/*
 * Exercises asset lookup by path and type over a throwaway content folder plus a few assets
 * registered from code. The fixture writes JSON files, points the content root at them and
 * registers two assets and a template, and the tests then load by path and compare pointers, names
 * and log entries. Paths are relative to the root, use forward slashes and leave out the file
 * extension.
 */
#include "engine/resources/Resources.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/JsonAsset.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::Resources;

// Stand-ins for the asset kinds other areas define.
class Sprite : public engine::Asset {};
class AudioClip : public engine::Asset {};

class ResourcesTest : public tarmac::test::EngineTest {
 protected:
  ResourcesTest() {
    Write("RewardDatas.json", R"({"rewards": [10, 20]})");
    Write("nickname.json", R"(["Ace", "Blaze")");  // cut short
    Write("Datas/Maps/city.json", "{}");
    Write("Datas/Maps/desert.json", "{}");
    Write("Datas/Maps/sub/canyon.json", "{}");
    // The path begins with the same letters as Datas/Maps but lies outside that folder, so a
    // search by bare text prefix would wrongly pick it up.
    Write("Datas/MapsExtra/ignored.json", "{}");
    Write("Datas/Maps/notes.txt", "not a data asset");
    Resources::SetContentRoot(root());
    Resources::Register("Vehicles/car_01", std::make_unique<Sprite>());
    // Shares its path with the sprite above on purpose: both stay reachable, and the type asked
    // for decides which one is returned.
    Resources::RegisterPrefab("Vehicles/car_01", [](engine::Transform* parent) {
      return engine::GameObject::Create("car_01", parent);
    });
    Resources::Register("Sounds/click", std::make_unique<AudioClip>());
  }

  // One level below the temporary folder, so that a file written to "../outside.json" still lands
  // inside that folder.
  std::filesystem::path root() const { return content.path() / "content"; }
  void Write(const std::string& relative, const std::string& text) {
    const auto file = root() / relative;
    // An ofstream creates a file but not its folders, so these have to exist before it opens.
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before a test
    // loads it.
    std::ofstream(file) << text;
  }

  tarmac::test::TempDir content;
};

TEST_F(ResourcesTest, AJsonFileLoadsOnceAsTheSameAsset) {
  auto* text = Resources::Load<engine::TextAsset>("RewardDatas");
  auto* json = Resources::Load<engine::JsonAsset>("RewardDatas");
  ASSERT_NE(json, nullptr);
  // The upcast gives both pointers one type; equal addresses show that the second load returned
  // the first asset instead of parsing a copy.
  EXPECT_EQ(static_cast<engine::TextAsset*>(json), text);
  EXPECT_EQ(json->name(), "RewardDatas");
  EXPECT_EQ(json->text(), R"({"rewards": [10, 20]})");
  EXPECT_EQ(json->json()["rewards"][1], 20);
  EXPECT_EQ(Resources::Load<engine::Asset>("RewardDatas"), text);
}

TEST_F(ResourcesTest, ADamagedJsonFileKeepsItsTextAndReadsAsNull) {
  auto* nick = Resources::Load<engine::JsonAsset>("nickname");
  ASSERT_NE(nick, nullptr);
  EXPECT_FALSE(nick->isValid());
  EXPECT_TRUE(nick->json().is_null());
  EXPECT_EQ(nick->text(), R"(["Ace", "Blaze")");
  // The parse failure is logged once, however often the damaged asset is read afterwards.
  EXPECT_EQ(log->messages(engine::LogType::Error).size(), 1u);
}

// A test parameter is a runtime value while Load needs a type at compile time, so each enumerator
// stands for one template argument in the switch below.
enum class Kind { Text, Json, Prefab, Sprite, Clip };

struct LoadCase {
  const char* name;
  const char* path;
  Kind kind;
  bool found;
};

class ResourcesLoad : public ResourcesTest, public ::testing::WithParamInterface<LoadCase> {
 protected:
  static engine::Asset* Load(const std::string& path, Kind kind) {
    switch (kind) {
      case Kind::Text: return Resources::Load<engine::TextAsset>(path);
      case Kind::Json: return Resources::Load<engine::JsonAsset>(path);
      case Kind::Prefab: return Resources::Load<engine::Prefab>(path);
      case Kind::Sprite: return Resources::Load<Sprite>(path);
      case Kind::Clip: return Resources::Load<AudioClip>(path);
    }
    return nullptr;
  }
};

TEST_P(ResourcesLoad, FindsOnlyTheKindAskedFor) {
  const LoadCase& c = GetParam();
  engine::Asset* asset = Load(c.path, c.kind);
  EXPECT_EQ(asset != nullptr, c.found);
}

// The first rows put a wrong kind next to a right one on the same path, so a miss there comes from
// the type and not from the path. The last rows are refused for their form: "Datas/../RewardDatas"
// and "Datas/./Maps/city" would lead to files that exist if the file system resolved them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ResourcesLoad,
    ::testing::Values(LoadCase{"SpriteBesideATemplate", "Vehicles/car_01", Kind::Sprite, true},
                      LoadCase{"TemplateBesideASprite", "Vehicles/car_01", Kind::Prefab, true},
                      LoadCase{"TemplateIsNoText", "Vehicles/car_01", Kind::Text, false},
                      LoadCase{"SpriteIsNoClip", "Vehicles/car_01", Kind::Clip, false},
                      LoadCase{"Clip", "Sounds/click", Kind::Clip, true},
                      LoadCase{"DataAssetIsNoSprite", "RewardDatas", Kind::Sprite, false},
                      LoadCase{"DataAssetIsNoTemplate", "RewardDatas", Kind::Prefab, false},
                      LoadCase{"NestedDataAsset", "Datas/Maps/sub/canyon", Kind::Json, true},
                      LoadCase{"TextFilesAreNoAssets", "Datas/Maps/notes", Kind::Text, false},
                      LoadCase{"AFolderIsNoAsset", "Datas/Maps", Kind::Json, false},
                      LoadCase{"Missing", "Vehicles/car_99", Kind::Prefab, false},
                      LoadCase{"Empty", "", Kind::Json, false},
                      LoadCase{"ParentFolder", "../RewardDatas", Kind::Json, false},
                      LoadCase{"ParentInside", "Datas/../RewardDatas", Kind::Json, false},
                      LoadCase{"Absolute", "/RewardDatas", Kind::Json, false},
                      LoadCase{"Backslash", "Datas\\Maps\\city", Kind::Json, false},
                      LoadCase{"DotPart", "Datas/./Maps/city", Kind::Json, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ResourcesTest, PathsThatLeaveTheContentRootAreRefusedWithAWarning) {
  // The file really exists outside the root, so the null below comes from the refusal and not from
  // a missing file.
  Write("../outside.json", "{}");
  EXPECT_EQ(Resources::Load<engine::JsonAsset>("../outside"), nullptr);
  EXPECT_TRUE(log->Contains("Resources: refused the path '../outside'"));
  EXPECT_TRUE(Resources::LoadAll<engine::JsonAsset>("..").empty());
  EXPECT_EQ(Resources::Register("../x", std::make_unique<Sprite>()), nullptr);
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderAndBelowInPathOrder) {
  auto names = [](const auto& assets) {
    std::vector<std::string> out;
    for (const auto* a : assets) out.push_back(a->name());
    return out;
  };
  // Order follows the whole path, not the name: "sub/canyon" sorts after "desert", while sorting
  // by name would put "canyon" first.
  const std::vector<std::string> maps{"city", "desert", "canyon"};
  EXPECT_EQ(names(Resources::LoadAll<engine::JsonAsset>("Datas/Maps")), maps);
  EXPECT_EQ(names(Resources::LoadAll<engine::TextAsset>("Datas/Maps/")), maps);
  EXPECT_EQ(Resources::LoadAll<engine::JsonAsset>("Datas/Maps")[0], Resources::Load<engine::JsonAsset>("Datas/Maps/city"));
  // Registered after car_01 yet listed before it, which shows that registration order doesn't
  // matter.
  Resources::Register("Vehicles/a_first", std::make_unique<Sprite>());
  EXPECT_EQ(names(Resources::LoadAll<Sprite>("Vehicles")), (std::vector<std::string>{"a_first", "car_01"}));
  // Two sprites and the template that shares the path of car_01 make three.
  EXPECT_EQ(Resources::LoadAll<engine::Asset>("Vehicles").size(), 3u);
  EXPECT_TRUE(Resources::LoadAll<Sprite>("Datas").empty());
  EXPECT_TRUE(Resources::LoadAll<engine::JsonAsset>("Nowhere").empty());
}

TEST_F(ResourcesTest, FreeingUnusedAssetsIsAnOperationAlreadyDone) {
  auto op = Resources::UnloadUnusedAssets();
  ASSERT_TRUE(op);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(Resources::Load<Sprite>("Vehicles/car_01"), nullptr);
}

TEST(ResourcesDefaults, TheContentRootDefaultsToTheRepositoryContentFolder) {
  // Has a runtime of its own without the fixture, so nothing has called SetContentRoot here and
  // the default shows.
  engine::Runtime runtime;
  EXPECT_EQ(Resources::contentRoot().filename(), "content");
  EXPECT_TRUE(std::filesystem::is_directory(Resources::contentRoot()));
}

}  // namespace
