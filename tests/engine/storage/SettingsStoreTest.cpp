/*
 * Tests the SQLite-backed settings store against real files in a temporary folder. A typical test
 * sets values, saves, destroys the store and opens another on the same path, so that what it reads
 * must come from the file. The damage tests overwrite that file between or during sessions and
 * expect the old bytes under a ".damaged-N" name beside a working store. Captured log messages
 * show how often a problem is reported.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "tests/support/EngineFixture.hpp"

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Stored files made once by another SQLite client.
fs::path TestData(const char* name) { return fs::path(TARMAC_STORAGE_TEST_DATA) / name; }

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Makes a new store on the same path at each call; the caller decides whether an earlier one is
  // still open.
  std::unique_ptr<SettingsStore> Open() { return std::make_unique<SettingsStore>(file); }

  engine::LogCapture log;
  // Has to stay above `file`, whose initializer uses it.
  tarmac::test::TempDir temp;
  fs::path file = temp.path() / "settings.sqlite";
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopen) {
  // The quote would end an SQL string literal if the text were pasted into a statement. It serves
  // as both key and value.
  const std::string hostile = "x'); DROP TABLE settings; --";
  // Without the length, the string would stop at the zero byte and hold just "a".
  const std::string withNul("a\0b", 3);
  {
    auto store = Open();
    store->SetInt("min", std::numeric_limits<int>::min());
    store->SetInt("max", std::numeric_limits<int>::max());
    store->SetFloat("third", 1.0f / 3.0f);
    store->SetFloat("infinite", -std::numeric_limits<float>::infinity());
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store->SetString("text", "Grüße \"quoted\"");
    store->SetString(hostile, hostile);
    store->SetString("nul", withNul);
    store->SetString("empty", "");
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->hasUnsavedChanges());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store->GetFloat("third"), 1.0f / 3.0f);
  EXPECT_EQ(store->GetFloat("infinite"), -std::numeric_limits<float>::infinity());
  // NaN is unequal to itself, so EXPECT_EQ could not pass here.
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_EQ(store->GetString("text"), "Grüße \"quoted\"");
  EXPECT_EQ(store->GetString(hostile), hostile);
  EXPECT_EQ(store->GetString("nul"), withNul);
  EXPECT_TRUE(store->HasKey("empty"));
  // A stored empty string is a value, so the default must not replace it.
  EXPECT_EQ(store->GetString("empty", "default"), "");
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(SettingsStoreTest, OnlySavedValuesReachTheFile) {
  {
    auto store = Open();
    store->SetInt("saved", 1);
    store->Save();
    store->SetInt("saved", 2);
    store->SetInt("unsaved", 3);
    // The store goes away with changes pending, and its destructor must not write them.
    EXPECT_TRUE(store->hasUnsavedChanges());
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("saved"), 1);
  EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST_F(SettingsStoreTest, AKeyHoldsOneKindOfValue) {
  auto store = Open();
  store->SetInt("volume", 3);
  // Reading under another kind acts like a missing key and gives the caller's default; the number
  // is not converted.
  EXPECT_EQ(store->GetFloat("volume", 0.75f), 0.75f);
  EXPECT_EQ(store->GetString("volume", "none"), "none");
  // Setting another kind replaces the old value, so the int is gone both now and after the reopen.
  store->SetFloat("volume", 0.5f);
  EXPECT_EQ(store->GetInt("volume", -1), -1);
  EXPECT_EQ(store->GetFloat("volume"), 0.5f);
  store->Save();

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("volume", -1), -1);
  EXPECT_EQ(reopened->GetFloat("volume"), 0.5f);
}

TEST_F(SettingsStoreTest, DeletionsAreSavedToo) {
  {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->Save();
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    store->Save();
  }
  {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    // Deleting everything and then setting "d" before one save checks the order: "d" must survive,
    // while "b" and "c" leave the file.
    store->DeleteAll();
    store->SetInt("d", 4);
    store->Save();
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_FALSE(store->HasKey("c"));
  EXPECT_EQ(store->GetInt("d"), 4);
}

// A file that is not a readable settings store.
struct DamageCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture and get the path as an
  // argument.
  void (*damage)(const fs::path& file);
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const DamageCase& row, std::ostream* out) { *out << row.name; }


class DamagedSettingsStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSettingsStoreTest, IsKeptAsideAndAFreshStoreStarts) {
  {
    auto store = Open();
    store->SetInt("before", 1);
    store->Save();
  }
  GetParam().damage(file);
  // Taken after the damage and before the reopen, to prove that the file set aside is unchanged.
  const std::string damagedBytes = ReadBytes(file);

  auto store = Open();
  EXPECT_FALSE(store->HasKey("before"));
  const fs::path aside = file.string() + ".damaged-1";
  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(ReadBytes(aside), damagedBytes);
  // Asserted, not just expected, because the next line indexes the first message.
  ASSERT_EQ(log.messages(engine::LogType::Error).size(), 1u);
  EXPECT_NE(log.messages(engine::LogType::Error)[0].find("kept as " + aside.string()), std::string::npos);

  store->SetInt("after", 2);
  EXPECT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(Open()->GetInt("after"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, DamagedSettingsStoreTest,
    ::testing::Values(
        DamageCase{"NotADatabase", [](const fs::path& f) { WriteBytes(f, std::string(4096, 'x')); }},
        DamageCase{"ScrambledPages",
                   [](const fs::path& f) {
                     // Keep the header, scramble every page after the first.
                     std::string bytes = ReadBytes(f);
                     // The first 4096 bytes stay. The rest depend on their position: 0xA5 at 4096,
                     // 0xA4 at 4097. A file no longer than 4096 bytes would come through
                     // unchanged.
                     for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
                     WriteBytes(f, bytes);
                   }},
        DamageCase{"ForeignTableLayout",
                   [](const fs::path& f) {
                     // The file exists from the earlier save, and without this option the copy
                     // would fail.
                     fs::copy_file(TestData("foreign-layout.sqlite"), f, fs::copy_options::overwrite_existing);
                   }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SettingsStoreTest, EachDamagedFileGetsItsOwnName) {
  for (int round = 1; round <= 2; ++round) {
    WriteBytes(file, "damage " + std::to_string(round) + std::string(2000, '!'));
    // The returned store is destroyed at once, so the file is closed before the next round
    // overwrites it.
    Open();
  }
  EXPECT_EQ(ReadBytes(file.string() + ".damaged-1").substr(0, 8), "damage 1");
  EXPECT_EQ(ReadBytes(file.string() + ".damaged-2").substr(0, 8), "damage 2");
}

TEST_F(SettingsStoreTest, FileDamagedWhileOpenLosesNothingAtTheNextSave) {
  auto store = Open();
  store->SetInt("kept", 1);
  store->Save();
  store->SetString("changed", "yes");
  // Overwrites the file under the open store. "kept" was saved earlier and is now lost on disk, so
  // the next save has to write all values from memory, not just the changed one.
  WriteBytes(file, std::string(8192, 'z'));

  EXPECT_TRUE(store->Save());
  EXPECT_TRUE(fs::exists(file.string() + ".damaged-1"));
  store.reset();
  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("kept"), 1);
  EXPECT_EQ(reopened->GetString("changed"), "yes");
}

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesUntilASaveSucceedsAndSaysSoOnce) {
  const fs::path later = temp.path() / "not-yet" / "settings.sqlite";
  SettingsStore store(later);
  // Sixteen failed saves may log a single error. The last round sets 10 + 15 = 25, the value
  // expected from memory afterwards and from the file once a save succeeds.
  for (int save = 0; save < 16; ++save) {
    store.SetInt("coins", 10 + save);
    EXPECT_FALSE(store.Save());
  }
  const auto errors = log.messages(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  // rfind from position 0 gives 0 only if the message starts with this text; the reason after it
  // is left open.
  EXPECT_EQ(errors[0].rfind("Cannot open the settings store " + later.string() + ": ", 0), 0u) << errors[0];
  EXPECT_EQ(store.GetInt("coins"), 25);

  // The same store object must recover once the folder exists, without being reopened.
  fs::create_directories(later.parent_path());
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(SettingsStore(later).GetInt("coins"), 25);
}

TEST_F(SettingsStoreTest, ReadsAStoredFileAndSkipsUnreadableRows) {
  // Rows: coins int 25, volume float 0.75, name text "Driver"; unreadable: an unknown kind, an int
  // beyond 32 bits and text under the int kind.
  fs::copy_file(TestData("settings-rows.sqlite"), file);
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 25);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
  EXPECT_EQ(store->GetString("name"), "Driver");
  for (const char* key : {"odd", "big", "textAsInt"}) EXPECT_FALSE(store->HasKey(key)) << key;
  // One warning for each of the three unreadable rows; such rows do not make the file count as
  // damaged.
  EXPECT_EQ(log.messages(engine::LogType::Warning).size(), 3u);
  EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));

  // The unreadable rows stay in the file untouched by later saves.
  store->SetInt("coins", 30);
  EXPECT_TRUE(store->Save());
  store.reset();
  EXPECT_EQ(Open()->GetInt("coins"), 30);
  // The second opening warns about the same three rows again, 3 + 3 = 6, which shows that the save
  // left them in the file.
  EXPECT_EQ(log.messages(engine::LogType::Warning).size(), 6u);
}

}  // namespace
