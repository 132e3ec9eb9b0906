/*
 * Checks how made-up opponents are drawn. Names come from a nickname resource followed by
 * generated ones, and avatars are flag sprites held by a single source object that is built from a
 * template prefab. A test registers its template and nicknames before it first uses the class,
 * because the source and the name list are built once and then kept for the run. Each draw pairs
 * names with flags and refills one shared list; identities that cannot be completed and entries
 * that cannot be read show up as logged errors, which the tests count.
 */
#include "cars/FakePlayerDataManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/resources/TextAsset.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

using engine::Resources;
using engine::Sprite;

// No nickname file unless a test registers one; the template carries flags named by the given
// codes and the given defaults.
class FakePlayerDataManagerTest : public tarmac::test::EngineTest {
 protected:
  // Set before the test body runs, so resource lookups go to the test's own data directory and no
  // nickname file from elsewhere can slip in.
  FakePlayerDataManagerTest() { Resources::SetContentRoot(dataDir.path()); }

  void Template(const std::vector<std::string>& codes, const std::vector<std::string>& defaults = {}) {
    FakePlayerDataManager::FlagList flags, fallbacks;
    for (const std::string& code : codes) flags.push_back(Flag("Flags/" + code, code));
    for (const std::string& name : defaults) fallbacks.push_back(Flag("Flags/Default/" + name, name));
    // Only registers a factory; no source exists until the class asks for one. The lists are
    // captured by value because the factory runs after this function has returned. The sprites are
    // made once, above, so instances share them.
    Resources::RegisterPrefab(FakePlayerDataManager::kTemplatePath, [flags, fallbacks](engine::Transform* parent) {
      auto* source = engine::GameObject::Create("Source", parent)->AddComponent<FakePlayerDataManager>();
      source->flags = flags;
      source->flagDefaults = fallbacks;
      return source->gameObject();
    });
  }
  // Has to come before the name list is first built, since a later registration does not change
  // it.
  static void Nicknames(const std::string& json) {
    Resources::Register(FakePlayerDataManager::kNicknamePath, std::make_unique<engine::TextAsset>(json));
  }
  static std::vector<std::string> Codes(int count) {
    std::vector<std::string> codes;
    for (int i = 0; i < count; ++i) codes.push_back("c" + std::to_string(i));
    return codes;
  }
  std::vector<std::string> Errors() const { return log->messages(engine::LogType::Error); }

 private:
  // The resource registry takes ownership of the sprite, and the returned pointer merely refers to
  // it.
  static Sprite* Flag(const std::string& path, const std::string& name) {
    return Resources::Register(path, std::make_unique<Sprite>(name, engine::Vector2{64.0f, 40.0f}));
  }
};

TEST_F(FakePlayerDataManagerTest, WithoutTheResourceDrawsGeneratedNamesWithDistinctFlags) {
  Template(Codes(8));
  const std::vector<FakePlayerBase>& drawn = FakePlayerDataManager::GetFakePlayerList(5);
  ASSERT_EQ(drawn.size(), 5u);
  // Flags are told apart by address, which works because each code has a sprite of its own. Eight
  // flags for five players leave no shortage.
  std::set<const Sprite*> avatars;
  const std::regex generated("Player ([0-9]+)");
  for (const FakePlayerBase& p : drawn) {
    std::smatch number;
    ASSERT_TRUE(std::regex_match(p.name, number, generated)) << p.name;
    EXPECT_GE(std::stoi(number[1]), 11001);
    EXPECT_LE(std::stoi(number[1]), 119359);
    EXPECT_EQ(p.order, -1);
    EXPECT_FALSE(p.isPlayer);
    ASSERT_TRUE(p.avatar);
    avatars.insert(p.avatar.get());
  }
  EXPECT_EQ(avatars.size(), 5u) << "each takes the shuffled flag at its own index";
  EXPECT_EQ(FakePlayerDataManager::NameDatas().size(), 19u);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(FakePlayerDataManagerTest, TheListIsTheResourceThenGeneratedNamesBuiltOnce) {
  Template({});
  // Three entries, of which the bare 7 is logged and skipped, leave 2 nicknames ahead of the 19
  // generated names, 21 in all.
  Nicknames(R"({"items": [{"name": "Ace", "country": "france", "countryCode": "fr", "ipAddress": "x"},
                          {"name": "Blaze"}, 7]})");
  const std::vector<FakePlayerData>& list = FakePlayerDataManager::NameDatas();
  ASSERT_EQ(list.size(), 2u + 19u);
  EXPECT_EQ(list[0], (FakePlayerData{"Ace", "france", "fr", "x"}));
  EXPECT_EQ(list[1], (FakePlayerData{"Blaze", "", "", ""})) << "missing keys read as empty";
  EXPECT_EQ(list[2].name.rfind("Player ", 0), 0u);
  EXPECT_EQ(Errors().size(), 1u) << "the entry that is not an object";

  Nicknames(R"({"items": []})");
  EXPECT_EQ(&FakePlayerDataManager::NameDatas(), &list);
  EXPECT_EQ(FakePlayerDataManager::NameDatas().size(), 21u) << "built once per run";
}

TEST_F(FakePlayerDataManagerTest, ADamagedResourceLeavesOnlyTheGeneratedNames) {
  Template({});
  // The text breaks off inside the first entry. The whole resource is then dropped, so even the
  // readable name Ace is missing, and one error is logged rather than one per entry.
  Nicknames(R"({"items": [{"name": "Ace")");
  EXPECT_EQ(FakePlayerDataManager::NameDatas().size(), 19u);
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(FakePlayerDataManagerTest, AFlagMatchesItsCodeExactlyElseADefault) {
  // A single default makes the fallback predictable. It is kept apart from the flags, so Flags()
  // still counts 2.
  Template({"fr", "de"}, {"plain"});
  EXPECT_EQ(FakePlayerDataManager::GetFlagCountry("de")->name(), "de");
  EXPECT_EQ(FakePlayerDataManager::GetFlagCountry("DE")->name(), "plain");
  EXPECT_EQ(FakePlayerDataManager::GetFlagCountry("")->name(), "plain");
  EXPECT_EQ(FakePlayerDataManager::Flags().size(), 2u);
}

TEST_F(FakePlayerDataManagerTest, WithoutDefaultsAnUnknownCodeHasNoFlag) {
  Template({"fr"});
  EXPECT_EQ(FakePlayerDataManager::GetFlagCountry("xx"), nullptr);
}

TEST_F(FakePlayerDataManagerTest, NicknamesWithACodeWearTheirCountrysFlag) {
  Template({"fr", "de", "jp"}, {"plain"});
  // Blaze's code differs from the flag "de" by case alone, so it must get the default and not a
  // flag from the shuffled ones.
  Nicknames(R"({"items": [{"name": "Ace", "countryCode": "fr"}, {"name": "Blaze", "countryCode": "DE"}]})");
  // All 21 names, so both nicknames are drawn; the generated ones need the 3 shuffled flags.
  FakePlayerDataManager::GetFakePlayerList(21);
  for (const FakePlayerBase& p : FakePlayerDataManager::GetFakePlayerList(21)) {
    if (p.name == "Ace") {
      EXPECT_EQ(p.avatar->name(), "fr");
    } else if (p.name == "Blaze") {
      EXPECT_EQ(p.avatar->name(), "plain") << "codes match in their own case only";
    }
  }
}

TEST_F(FakePlayerDataManagerTest, EveryDrawRefillsTheOneSharedList) {
  Template(Codes(8));
  // Both references name the same vector, so a caller that needs a draw after the next one must
  // copy it.
  std::vector<FakePlayerBase>& first = FakePlayerDataManager::GetFakePlayerList(5);
  std::vector<FakePlayerBase>& second = FakePlayerDataManager::GetFakePlayerList(2);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(first.size(), 2u) << "the first result was emptied and refilled";
}

struct ShortageCase {
  const char* name;
  int flags;
  int take;
  std::size_t drawn;
  std::size_t errors;
};
// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of its raw bytes.
void PrintTo(const ShortageCase& c, std::ostream* out) { *out << c.name; }

class FakePlayerShortageTest : public FakePlayerDataManagerTest, public ::testing::WithParamInterface<ShortageCase> {};

TEST_P(FakePlayerShortageTest, AMissingNameOrFlagSkipsThatIdentityWithAnError) {
  const ShortageCase& c = GetParam();
  Template(Codes(c.flags));
  EXPECT_EQ(FakePlayerDataManager::GetFakePlayerList(c.take).size(), c.drawn);
  EXPECT_EQ(Errors().size(), c.errors);
}

// Asking for 25 with 30 flags runs out of names: 19 drawn, 6 errors. Asking for 5 with 3 flags
// runs out of flags: 3 drawn, 2 errors. Zero and negative requests draw nothing and count as no
// error.
INSTANTIATE_TEST_SUITE_P(Cases, FakePlayerShortageTest,
                         ::testing::Values(ShortageCase{"FewerNamesThanAsked", 30, 25, 19, 6},
                                           ShortageCase{"FewerFlagsThanAsked", 3, 5, 3, 2},
                                           ShortageCase{"NoneAsked", 3, 0, 0, 0},
                                           ShortageCase{"NegativeAsked", 3, -2, 0, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(FakePlayerDataManagerTest, IsCreatedFromItsTemplateOnceAndKeptAcrossLoads) {
  Template({"fr"});
  // Registering the template creates nothing; the first Ensure does, and later calls return that
  // same object.
  EXPECT_EQ(FakePlayerDataManager::instance(), nullptr);
  FakePlayerDataManager& source = FakePlayerDataManager::Ensure();
  EXPECT_EQ(FakePlayerDataManager::instance(), &source);
  EXPECT_EQ(&FakePlayerDataManager::Ensure(), &source);
  EXPECT_EQ(source.flags.size(), 1u);
  EXPECT_EQ(source.gameObject()->scene(), runtime->persistentScene());
}

TEST_F(FakePlayerDataManagerTest, WithoutATemplateABareSourceStillDrawsNamesWithCodes) {
  Nicknames(R"({"items": [{"name": "Ace", "countryCode": "fr"}]})");
  FakePlayerDataManager::Ensure();
  ASSERT_NE(FakePlayerDataManager::instance(), nullptr);
  EXPECT_TRUE(FakePlayerDataManager::Flags().empty());
  EXPECT_FALSE(Errors().empty());
  log->Clear();
  // 20 covers Ace and all 19 generated names, so Ace is certain to be drawn. A name with a country
  // code is kept even when the lookup finds no flag, while a generated name needs a shuffled flag
  // and is skipped without one.
  const std::vector<FakePlayerBase>& drawn = FakePlayerDataManager::GetFakePlayerList(20);
  ASSERT_EQ(drawn.size(), 1u) << "the generated names have no flag to take";
  EXPECT_EQ(drawn[0].name, "Ace");
  EXPECT_FALSE(drawn[0].avatar);
}

}  // namespace
