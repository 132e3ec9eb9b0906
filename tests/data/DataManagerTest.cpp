// The data hub: launches (new player, update, unreadable file), repeated loads, saves and their
// refusals, play counting, the configuration switches, the A/B stage catalogue and the tester tools.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "content/interface/AppInterface.hpp"
#include "data/FakePlayerBase.hpp"
#include "data/FileChecksum.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/storage/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDriver.hpp"
#include "services/DataHubLink.hpp"
#include "services/DebugMode.hpp"
#include "tests/data/HubFixture.hpp"
#include "tests/ui/hud/NoticeToastFixture.hpp"

namespace tarmac::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as they are on disk, so saves can be compared whole. A file
// that cannot be opened gives an empty string, not an error.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed before the next statement reads the file.
// Only the file itself is replaced: a checksum kept beside it stays as it was, so bytes written
// over a checked save no longer match it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// ---- launches ----

// The version user properties sent from the `from`-th property on.
std::vector<sdk::AnalyticsService::UserProperty> VersionProperties(std::size_t from) {
  // Other user properties are passed over, so a test can compare the whole returned list, order
  // included. A test that runs with earlier properties already sent gives their count as the start
  // and sees only the new ones.
  std::vector<sdk::AnalyticsService::UserProperty> sent;
  const auto& all = sdk::AnalyticsService::Current().userProperties();
  for (std::size_t i = from; i < all.size(); ++i)
    if (all[i].name == "is_new" || all[i].name == "version_current") sent.push_back(all[i]);
  return sent;
}
using Properties = std::vector<sdk::AnalyticsService::UserProperty>;
using engine::ui::UiDriver;

// The load handler is registered before the hub exists, because the load is over by the time
// LoadedHub returns. With no save file the profile comes out as a new player's, and the file stays
// absent until something saves.
TEST_F(HubTest, FirstLaunchStartsANewPlayerOnTheFirstStageAndLevel) {
  int loaded = 0;
  DataManager::OnLoaded().Add(this, [&loaded] { ++loaded; });
  LoadedHub();

  const UserData& profile = *DataManager::UserData();
  EXPECT_TRUE(profile.isFirstTime());
  EXPECT_TRUE(profile.isNew());
  EXPECT_EQ(profile.versionCurrent(), kBuild);
  EXPECT_EQ(profile.name, "YOU");
  EXPECT_EQ(DataManager::lastRead(), DataManagerBase::SaveFileState::Missing);
  // The profile and the configuration are parts of the one GameData object, not copies, so a
  // change made through either accessor is what a save writes.
  EXPECT_EQ(&DataManager::GameData()->userData, DataManager::UserData());
  EXPECT_EQ(&DataManager::GameData()->gameConfig, DataManager::GameConfig());
  EXPECT_EQ(DataManager::StageDatas()->current()->id, "city");
  EXPECT_EQ(DataManager::StageDatas()->currentLevel()->id, "city_1");
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(VersionProperties(0), (Properties{{"is_new", "True"}, {"version_current", "8"}}));
  EXPECT_FALSE(fs::exists(SavePath())) << "loading writes nothing";
}

// The save comes from build 7 and the running build is 8, so the version fields move on while
// plays, money, name and the chosen vehicle are kept. The save's own stage list holds only the
// desert, yet the city is current afterwards.
TEST_F(HubTest, LaunchAfterAnUpdateKeepsTheStoredPlayerAndMergesByIdIntoCopies) {
  GameData saved = PlayedSave(7);
  StageData& city = saved.stageDatas.emplace_back();
  city.id = "desert";
  city.isSelected = true;  // the launch makes the first stage current whatever the save held
  WriteSave(saved);
  // The analytics service may already hold properties at this point; taking the count first leaves
  // only those of this launch to compare.
  const std::size_t propertiesBefore = service().userProperties().size();
  DataManager* hub = LoadedHub();

  const UserData& profile = *DataManager::UserData();
  EXPECT_FALSE(profile.isFirstTime());
  EXPECT_FALSE(profile.isNew());
  EXPECT_EQ(profile.versionCurrent(), kBuild);
  EXPECT_EQ(VersionProperties(propertiesBefore), (Properties{{"is_new", "False"}, {"version_current", "8"}}));
  EXPECT_EQ(profile.totalPlay(), 12);
  EXPECT_EQ(profile.totalSoftCurrency(), 345);
  EXPECT_EQ(profile.name, "Rider");
  EXPECT_EQ(DataManager::lastRead(), DataManagerBase::SaveFileState::Read);
  // The selection comes from the save by id: the stored player drives car_b, while a new player
  // starts with car_a.
  EXPECT_EQ(DataManager::VehicleDatas()->current()->id, "car_b");
  EXPECT_EQ(DataManager::StageDatas()->current()->id, "city");
  // The designer templates are untouched by the merge.
  EXPECT_FALSE(hub->vehicleDatas->list[1].isOwner);
}

// With equal build numbers there is nothing to update, so isNew stays true even though a save was
// read. isFirstTime is false all the same.
TEST_F(HubTest, LaunchOnTheSameBuildChangesNoVersionField) {
  WriteSave(PlayedSave(kBuild));
  LoadedHub();
  EXPECT_TRUE(DataManager::UserData()->isNew());
  EXPECT_FALSE(DataManager::UserData()->isFirstTime());
}

// One way to leave a file at the save path that cannot be read as a GameData. The function gets
// the path and must have written the file when it returns, since the test reads it back before the
// launch.
struct UnreadableCase {
  const char* name;
  void (*write)(const fs::path& path);
};

class UnreadableSave : public HubTest, public ::testing::WithParamInterface<UnreadableCase> {};

// Runs once for each kind of bad file, none of which has a backup to fall back on. The result is a
// new player, with the bad file kept byte for byte under a second name.
TEST_P(UnreadableSave, IsKeptAsideAndANewPlayerStarts) {
  GetParam().write(SavePath());
  // The bytes must be taken before the launch, which moves the file to its new name.
  const std::string original = Bytes(SavePath());
  LoadedHub();

  EXPECT_TRUE(DataManager::UserData()->isNew());
  EXPECT_EQ(DataManager::lastRead(), DataManagerBase::SaveFileState::Damaged);
  // Adding with += appends to the file name itself; the / operator would make a folder level of
  // it.
  fs::path aside = SavePath();
  aside += ".damaged";
  EXPECT_EQ(Bytes(aside), original);
  EXPECT_TRUE(log->Contains("DataManager: the save file " + SavePath().string() + " cannot be read; it is kept as " +
                            aside.string() + " and a new player starts"));

  // Saving writes a new file and leaves the damaged one alone, as often as it saves.
  ASSERT_TRUE(DataManager::Save());
  // The second save matters because it is the first one that finds a good file in place and has to
  // turn it into the backup. Neither step may touch the file kept aside.
  ASSERT_TRUE(DataManager::Save());
  EXPECT_TRUE(ReadSave());
  EXPECT_EQ(Bytes(aside), original);
}

// The three cases fail at different depths: bytes that are no save stream at all, a real save cut
// in half, and a complete, well-formed file whose root object is a UserData where a GameData is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Hub, UnreadableSave,
    ::testing::Values(UnreadableCase{"Garbage", [](const fs::path& p) { WriteBytes(p, "not a save file"); }},
                      UnreadableCase{"TruncatedSave",
                                     [](const fs::path& p) {
                                       // A real save is written first so that its beginning is
                                       // good and only the end is missing. For a file of 1000
                                       // bytes the first 500 are put back.
                                       FileData::Save(HubTest::SaveName(), GameData{});
                                       const std::string bytes = Bytes(p);
                                       WriteBytes(p, bytes.substr(0, bytes.size() / 2));
                                     }},
                      UnreadableCase{"AnotherRoot",
                                     [](const fs::path&) { FileData::Save(HubTest::SaveName(), UserData{}); }}),
    [](const auto& row) { return std::string(row.param.name); });

// The backup makes the difference to the cases above: the state is Read, not Damaged, and the
// player keeps the 12 plays. The torn file is still put aside, so that the saves that follow
// cannot destroy it.
TEST_F(HubTest, ADamagedFileWithAGoodBackupGoesOnFromTheBackupAndIsKept) {
  WriteSave(PlayedSave(7));
  WriteSave(PlayedSave(7));  // the first write becomes the backup
  WriteBytes(SavePath(), "torn write");
  LoadedHub();

  EXPECT_EQ(DataManager::lastRead(), DataManagerBase::SaveFileState::Read);
  EXPECT_EQ(DataManager::UserData()->totalPlay(), 12);
  fs::path aside = SavePath();
  aside += ".damaged";
  ASSERT_TRUE(DataManager::Save());
  // Saving twice pushes a file through the whole rotation, from save to backup, and the file kept
  // aside must outlast both steps.
  ASSERT_TRUE(DataManager::Save());
  EXPECT_EQ(Bytes(aside), "torn write");
  EXPECT_TRUE(log->Contains("DataManager: the save file " + SavePath().string() + " cannot be read; it is kept as " +
                            aside.string() + " and the game goes on from its backup"));
}

// The quit save must not rotate the good backup out for a file that only its checksum shows damaged.
TEST_F(HubTest, AFlippedByteInACheckedSaveGoesOnFromTheBackupAndTheNextSaveKeepsTheBackup) {
  // This save, with 12 plays, turns into the backup when the newer one with 30 plays is written.
  // The count read later therefore tells which of the two files was used.
  WriteSave(PlayedSave(7));
  GameData newer = PlayedSave(7);
  newer.userData.set_totalPlay(30);
  WriteSave(newer);
  fs::path backup = SavePath();
  backup += ".bak";
  const std::string good = Bytes(backup);
  std::string flipped = Bytes(SavePath());
  // Changes the R of the stored name and nothing else. The length stays the same and the stream
  // still parses, so without the checksum the launch would accept the file and show the name as
  // Zider.
  flipped[flipped.find("Rider")] = 'Z';
  WriteBytes(SavePath(), flipped);
  LoadedHub();

  EXPECT_EQ(DataManager::lastRead(), DataManagerBase::SaveFileState::Read);
  // 12 and not 30: the newer progress is given up together with the file that fails its check.
  EXPECT_EQ(DataManager::UserData()->totalPlay(), 12);
  EXPECT_EQ(DataManager::UserData()->name, "Rider");
  fs::path aside = SavePath();
  aside += ".damaged";
  EXPECT_EQ(Bytes(aside), flipped);
  EXPECT_TRUE(fs::exists(FileChecksum::SidecarOf(aside)));  // it goes along: a person can check the file
  // The damaged file no longer stands at the save path, so this save has nothing to rotate and the
  // good backup keeps its bytes. Had the flipped file been left in place, it would have taken the
  // backup's name here.
  ASSERT_TRUE(DataManager::Save());
  EXPECT_EQ(Bytes(backup), good);
  // Only now is there a good file to rotate. The data saved is still what came from the backup, so
  // the count read back is 12.
  ASSERT_TRUE(DataManager::Save());
  EXPECT_EQ(ReadSave()->userData.totalPlay(), 12);
}

// A name already taken by an earlier damaged file is left alone and the new one gets a number,
// starting at 2. With .damaged present, the second file becomes .damaged.2 and both can still be
// examined.
TEST_F(HubTest, AnEarlierDamagedFileIsNeverReplaced) {
  fs::path aside = SavePath();
  aside += ".damaged";
  WriteBytes(aside, "first");
  WriteBytes(SavePath(), "second");
  LoadedHub();
  fs::path next = SavePath();
  next += ".damaged.2";
  EXPECT_EQ(Bytes(aside), "first");
  EXPECT_EQ(Bytes(next), "second");
}

// Merging again would put the state on disk over what has changed since the first load, so a later
// call only raises the two notifications again. The value 40, set between the calls, shows which
// of the two happened.
TEST_F(HubTest, TwoLoadCallsMergeOnceAndRaiseTwice) {
  int loaded = 0;
  int completed = 0;
  DataManager::OnLoaded().Add(this, [&loaded] { ++loaded; });
  // The machine and the hub are made by hand instead of through LoadedHub, because onLoadCompleted
  // has to be bound after the hub exists and before the step in which it loads.
  CreateMachine();
  DataManager* hub = CreateHub();
  hub->onLoadCompleted.Bind([&completed] { ++completed; });
  Step();
  DataManager::UserData()->set_totalPlay(40);  // a change after the merge survives the second call

  bool ended = false;
  auto* host = engine::GameObject::Create("Startup")->AddComponent<RoutineHost>();
  host->StartCoroutine([](bool* done) -> engine::Routine {
    co_await DataManager::DOLoad();
    *done = true;
  }(&ended));

  // No step lies between starting the routine and this check, so the routine must have run to its
  // end inside StartCoroutine.
  EXPECT_TRUE(ended) << "a second load ends without waiting a frame";
  // Each count is made up of one from the hub's own load during the step and one from the DOLoad
  // call.
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(DataManager::UserData()->totalPlay(), 40);
}

// The two waits differ when there is no hub: DOLoad has nothing to load and returns, while
// WaitDataLoaded keeps its caller waiting until some hub has loaded.
TEST_F(HubTest, DOLoadWithoutAHubEndsAtOnceAndWaitDataLoadedWaitsForTheLoad) {
  auto* host = engine::GameObject::Create("Startup")->AddComponent<RoutineHost>();
  bool withoutHub = false;
  host->StartCoroutine([](bool* done) -> engine::Routine {
    co_await DataManager::DOLoad();
    *done = true;
  }(&withoutHub));
  EXPECT_TRUE(withoutHub);

  bool waited = false;
  // This routine outlives the statement that starts it. The flag is passed as a parameter because
  // parameters are copied into the coroutine's frame, while captures would stay in the temporary
  // lambda and be gone at the first resume.
  host->StartCoroutine([](bool* done) -> engine::Routine {
    co_await DataManager::WaitDataLoaded();
    *done = true;
  }(&waited));
  // Three steps without a hub must not end the wait. Once the hub is created, two more are enough
  // for it to load and for the routine to notice.
  Step(3);
  EXPECT_FALSE(waited);
  CreateHub();
  Step(2);
  EXPECT_TRUE(waited);
}

TEST_F(HubTest, ASecondHubDestroysItselfAndCountsNothing) {
  DataManager* first = LoadedHub();
  // Held through a Ref because the object is destroyed during the step below; the Ref then tests
  // as false, where a raw pointer would dangle.
  const engine::Ref<DataManager> second = CreateHub();
  GameStateManager::Ready();
  GameStateManager::Play();
  Step();
  EXPECT_EQ(DataManager::instance(), first);
  EXPECT_FALSE(second);
  // One passage from Ready to Play gives one play. A second hub still listening to the state
  // machine would have made it 2.
  EXPECT_EQ(DataManager::UserData()->totalPlay(), 1);
}

// ---- save ----

TEST_F(HubTest, SaveWithoutAHubOrBeforeTheLoadWritesNothing) {
  // No hub exists yet, so the call has to report failure without touching any instance data.
  EXPECT_FALSE(DataManager::Save());
  EXPECT_TRUE(log->Contains("DataManager NULL"));

  WriteSave(PlayedSave(7));
  const std::string before = Bytes(SavePath());
  // Created this way the hub does not load during the step, so it exists but holds no player.
  // Saving in that state would replace the good file with empty data, which the comparison of the
  // bytes rules out.
  CreateHub(false);
  Step();
  runtime->SetApplicationPaused(true);
  EXPECT_TRUE(log->Contains("DataManager IsLoaded: False"));
  EXPECT_EQ(Bytes(SavePath()), before);
}

TEST_F(HubTest, PauseAndQuitSaveTheLiveDataWhenSwitchedOn) {
  DataManager* hub = LoadedHub();
  DataManager::UserData()->set_totalPlay(5);
  runtime->SetApplicationPaused(true);
  EXPECT_EQ(ReadSave()->userData.totalPlay(), 5);
  // The game has to resume before it can pause again, otherwise the next pause would be no change
  // of state.
  runtime->SetApplicationPaused(false);

  hub->saveOnPause = false;
  DataManager::UserData()->set_totalPlay(6);
  runtime->SetApplicationPaused(true);
  // The live count is 6 but the file still says 5, as the pause wrote nothing.
  EXPECT_EQ(ReadSave()->userData.totalPlay(), 5);

  DataManager::UserData()->set_totalPlay(7);
  // The quit save does not depend on saveOnPause, which is still off here.
  runtime->Quit();
  EXPECT_EQ(ReadSave()->userData.totalPlay(), 7);
}

// Follows changes in three catalogues out to the file and back in through a second launch. Stages
// and missions are written with all their entries, while wheels are cut down to those in which the
// player has a stake.
TEST_F(HubTest, SaveWritesEveryCatalogueByIdAndTheNextLaunchReadsItBack) {
  LoadedHub();
  DataManager::VehicleDatas()->list[1].isOwner = true;
  DataManager::WheelDatas()->list[1].isUnlocked = true;
  DataManager::MiniMissionDatas()->list[1].totalCompleted = 3;
  ASSERT_TRUE(DataManager::Save());

  const GameData saved = *ReadSave();
  ASSERT_EQ(saved.stageDatas.size(), 2u);
  EXPECT_EQ(saved.stageDatas[0].id, "city");
  ASSERT_EQ(saved.wheelDatas.size(), 1u) << "only what the player unlocked, owned or paid toward";
  EXPECT_EQ(saved.wheelDatas[0].id, "wheel_b");
  ASSERT_EQ(saved.miniMissionDatas.size(), 2u);
  EXPECT_EQ(saved.miniMissionDatas[1].totalCompleted, 3);

  // The next run.
  Relaunch();
  // The new hub begins again from the designer templates, where the second car is not owned, so
  // the flags checked below can only have come from the file.
  LoadedHub();
  EXPECT_TRUE(DataManager::VehicleDatas()->list[1].isOwner);
  EXPECT_TRUE(DataManager::WheelDatas()->list[1].isUnlocked);
  EXPECT_EQ(DataManager::MiniMissionDatas()->list[1].totalCompleted, 3);
  EXPECT_FALSE(DataManager::UserData()->isFirstTime());
}

// A save that fails must tell the player, leave the live data alone and not stop later attempts.
// The message box belongs to the interface, which is why that is built before the hub loads.
TEST_F(HubTest, AFailedWriteShowsTheMessageBoxAndTheNextSaveTriesAgain) {
  AppInterface::Build();
  LoadedHub();
  DataManager::UserData()->set_totalPlay(3);
  // A folder where the temporary file must go makes the write fail, whoever runs the test.
  fs::path blocker = SavePath();
  // The name has to match the temporary file of this very process: the save path, then .tmp. and
  // the process id, so process 4242 would be blocked at a name ending in .tmp.4242.
  blocker += ".tmp." + std::to_string(::getpid());
  fs::create_directory(blocker);

  EXPECT_FALSE(DataManager::Save());
  // The steps give the box time to open, and after the click below the same number lets it close.
  Step(60);
  EXPECT_EQ(UiDriver::ReadText("PopupMessage/Title"), "SAVE GAME ERROR");
  EXPECT_NE(UiDriver::ReadText("PopupMessage/Message").find("CANNOT CREATE"), std::string::npos);
  EXPECT_EQ(UiDriver::ReadText("PopupMessage/ButtonConfirm"), "OKIE");
  EXPECT_EQ(UiDriver::ReadText("PopupMessage/ButtonCancel"), "CANCEL");
  EXPECT_EQ(DataManager::UserData()->totalPlay(), 3);
  EXPECT_FALSE(fs::exists(SavePath()));
  UiDriver::Click("PopupMessage/ButtonConfirm");
  Step(60);
  EXPECT_FALSE(UiDriver::IsVisible("PopupMessage"));

  // The folder is empty, so a plain remove is enough. With the way clear, the same live data
  // reaches the disk.
  fs::remove(blocker);
  EXPECT_TRUE(DataManager::Save());
  EXPECT_EQ(ReadSave()->userData.totalPlay(), 3);
}

// ---- play counting ----

struct CountingCase {
  const char* name;
  // Entered one after another once the hub has loaded; what counts is the passage from one state
  // to the next, so the order is part of the case.
  std::vector<GameState> states;
  int plays;
  int wins;
  // Won and lost runs both add to this number, while wins come from Complete alone.
  int completes;
};

class PlayCounting : public HubTest, public ::testing::WithParamInterface<CountingCase> {};

// Goes through the state machine's own calls so that its listeners run as in the game. A state
// without a case here fails the test instead of being skipped; FAIL returns from the function,
// which is why it has to return void.
void Enter(GameState state) {
  switch (state) {
    case GameState::Main: GameStateManager::Main(); break;
    case GameState::Init: GameStateManager::Init(); break;
    case GameState::Ready: GameStateManager::Ready(); break;
    case GameState::Play: GameStateManager::Play(); break;
    case GameState::Pause: GameStateManager::Pause(); break;
    case GameState::WaitGameOver: GameStateManager::WaitGameOver(); break;
    case GameState::GameOver: GameStateManager::GameOver(); break;
    case GameState::WaitComplete: GameStateManager::WaitComplete(); break;
    case GameState::Complete: GameStateManager::Complete(); break;
    default: FAIL() << ToString(state);
  }
}

TEST_P(PlayCounting, CountsPlaysWinsAndCompletions) {
  LoadedHub();
  for (GameState s : GetParam().states) Enter(s);
  const UserData& profile = *DataManager::UserData();
  EXPECT_EQ(profile.totalPlay(), GetParam().plays);
  EXPECT_EQ(profile.totalWin, GetParam().wins);
  EXPECT_EQ(profile.totalComplete, GetParam().completes);
}

using S = GameState;
// The rows pin down which passage counts. Ready, Play, Pause, Play gives 2, since coming back from
// the pause counts again; Ready followed by Main gives 1, though Play is never entered. Passing
// through WaitComplete or WaitGameOver adds nothing of its own.
INSTANTIATE_TEST_SUITE_P(
    Hub, PlayCounting,
    ::testing::Values(CountingCase{"ReadyToPlayCountsOnce", {S::Main, S::Init, S::Ready, S::Play}, 1, 0, 0},
                      CountingCase{"ResumingFromPauseCountsAgain", {S::Ready, S::Play, S::Pause, S::Play}, 2, 0, 0},
                      CountingCase{"CompleteIsAWinAndACompletion",
                                   {S::Ready, S::Play, S::WaitComplete, S::Complete},
                                   1,
                                   1,
                                   1},
                      CountingCase{"GameOverIsACompletionOnly", {S::Ready, S::Play, S::WaitGameOver, S::GameOver}, 1, 0, 1},
                      CountingCase{"LeavingReadyCountsAPlay", {S::Ready, S::Main}, 1, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Adding one to the largest 64-bit value would be signed overflow, which C++ leaves undefined, so
// the counter has to hold at the maximum.
TEST_F(HubTest, PlayCountStopsAtItsCeiling) {
  LoadedHub();
  constexpr std::int64_t kCeiling = std::numeric_limits<std::int64_t>::max();
  DataManager::UserData()->set_totalPlay(kCeiling);
  GameStateManager::Ready();
  GameStateManager::Play();
  EXPECT_EQ(DataManager::UserData()->totalPlay(), kCeiling);
}

// The level reported is the running number of completions, so the won run sends 1 and the lost run
// after it 2, both with the vehicle selected at that moment.
TEST_F(HubTest, EveryCompletionReportsALevelUpWithTheCurrentVehicle) {
  LoadedHub();
  GameStateManager::Complete();
  GameStateManager::GameOver();
  std::vector<std::pair<std::int64_t, std::string>> levelUps;
  for (const auto& e : service().events()) {
    // Events without parameters are passed over before the optional is opened. The order inside an
    // event is fixed: the number first, then the vehicle id.
    if (e.name != "level_up" || !e.parameters) continue;
    levelUps.emplace_back(std::get<std::int64_t>((*e.parameters)[0].value), std::get<std::string>((*e.parameters)[1].value));
  }
  using Row = std::pair<std::int64_t, std::string>;
  EXPECT_EQ(levelUps, (std::vector<Row>{{1, "car_a"}, {2, "car_a"}}));
}

TEST_F(HubTest, WithoutAVehicleCatalogueNothingIsCounted) {
  CreateMachine();
  DataManager* hub = CreateHub();
  // Taken away before the step in which the hub loads, so the load itself has to cope with the
  // missing catalogue too. The state changes afterwards must neither count nor fail.
  hub->vehicleDatas = nullptr;
  Step();
  GameStateManager::Ready();
  GameStateManager::Play();
  GameStateManager::Complete();
  EXPECT_EQ(DataManager::UserData()->totalPlay(), 0);
  EXPECT_EQ(DataManager::UserData()->totalWin, 0);
}

TEST_F(HubTest, TheInfoLabelFollowsTheCounters) {
  DataManager* hub = LoadedHub();
  auto* label = engine::GameObject::Create("Info")->AddComponent<engine::ui::Text>();
  // The label is attached after the load, so its text can only come from a refresh caused by the
  // state changes that follow.
  hub->playerInfo = label;
  GameStateManager::Ready();
  GameStateManager::Play();
  EXPECT_EQ(label->text(),
            "PLAYER INFO:\nWin - Compelete - Play: 0 - 0 - 1\nWin - Lose Streak: 0 - 0\nPoint: 0.5\nStage - Level: "
            "STAGE city - LEVEL city_1");
  // Writing the field does not redraw the label by itself; the upgrade notice of the current
  // vehicle on the next line does.
  DataManager::UserData()->totalWin = 4;
  DataManager::VehicleDatas()->current()->SetUpgradeChanged(nullptr);
  // Searching backwards from position 0 can match only at the very start, so the result 0 means
  // that the text begins with these lines. The rest of the label is left unchecked.
  EXPECT_EQ(label->text().rfind("PLAYER INFO:\nWin - Compelete - Play: 4 - 0 - 1\n", 0), 0u) << "an upgrade refreshes it";
}

// ---- configuration switches ----

struct ForceUpdateCase {
  const char* name;
  bool inAppUpdate;
  const char* forceVersion;
  const char* appVersion;
  bool expected;
};

class ForceUpdate : public HubTest, public ::testing::WithParamInterface<ForceUpdateCase> {};

TEST_P(ForceUpdate, ComparesTheForcedVersionWithTheApplications) {
  LoadedHub();
  DataManager::GameConfig()->set_inAppUpdate(GetParam().inAppUpdate);
  DataManager::GameConfig()->set_forceVersion(GetParam().forceVersion);
  engine::Application::set_version(GetParam().appVersion);
  EXPECT_EQ(DataManager::IsForceUpdate(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hub, ForceUpdate,
                         ::testing::Values(ForceUpdateCase{"NewerBuildPartCounts", true, "1.2.0", "1.2", true},
                                           ForceUpdateCase{"SameVersion", true, "1.2.0", "1.2.0", false},
                                           ForceUpdateCase{"OlderForcedVersion", false, "1.1.9", "1.2.0", false},
                                           ForceUpdateCase{"NewerMinor", false, "1.3", "1.2.9.9", true},
                                           ForceUpdateCase{"ShortTextWithoutInAppUpdate", false, "2.", "1.0.0", false},
                                           ForceUpdateCase{"GarbageIsNoUpdate", true, "soon", "1.0.0", false},
                                           ForceUpdateCase{"EmptyIsNoUpdate", true, "", "1.0.0", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HubTest, ForceUpdateLogsBothVersionsOrTheFault) {
  LoadedHub();
  DataManager::GameConfig()->set_forceVersion("2.0.1");
  engine::Application::set_version("1.4");
  EXPECT_TRUE(DataManager::IsForceUpdate());
  // The application's version comes first in the message and the forced one after the arrow.
  EXPECT_TRUE(log->Contains("IsForceUpdate: 1.4 --> 2.0.1"));
  DataManager::GameConfig()->set_forceVersion("two");
  // A text that cannot be parsed is logged and answered with no, so a mistyped setting cannot lock
  // players out.
  EXPECT_FALSE(DataManager::IsForceUpdate());
  EXPECT_TRUE(log->Contains("IsForceUpdate: \"two\" is not a version"));
  // Without in-app update a text under three characters is no forced version, and no fault either.
  log->Clear();
  DataManager::GameConfig()->set_inAppUpdate(false);
  DataManager::GameConfig()->set_forceVersion("2.");
  EXPECT_FALSE(DataManager::IsForceUpdate());
  EXPECT_TRUE(log->messages().empty());
}

// Only a configuration number below the build's gives true. Build 8 against 8 is false and against
// 5 is true, and without a hub the answer is false.
TEST_F(HubTest, InReviewWhenTheConfigurationIsOlderThanTheBuild) {
  EXPECT_FALSE(DataManager::InReview()) << "no configuration";
  LoadedHub();
  EXPECT_EQ(DataManager::BundleVersion(), kBuild);
  DataManager::GameConfig()->set_bundleVersion(kBuild);
  EXPECT_FALSE(DataManager::InReview());
  DataManager::GameConfig()->set_bundleVersion(5);
  EXPECT_TRUE(DataManager::InReview());
  EXPECT_TRUE(log->Contains("!!! -------- GameConfig.bundleVersion: 5 - 8 !!!"));
}

struct RewardCase {
  const char* name;
  std::int64_t adsWatched;
  std::int32_t rewardByAd;
  std::int32_t expected;
};

class RewardByAd : public HubTest, public ::testing::WithParamInterface<RewardCase> {};

// The amount is multiplied by one plus a share for each ad watched, and the factor stops at five.
TEST_P(RewardByAd, GrowsWithTheAdsWatchedBetweenOneAndFiveTimesTheAmount) {
  LoadedHub();
  DataManager::UserData()->set_adRewarded(GetParam().adsWatched);
  DataManager::GameConfig()->set_rewardByAd(GetParam().rewardByAd);
  EXPECT_EQ(DataManager::SoftCurrencyByReward(), GetParam().expected);
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// With the scale of 0.05 per ad, ten ads make 500 × 1.5 = 750. 200 ads would make a factor of 11,
// which is held at 5 and gives 2500. Two billion × 1.5 is three billion, more than 32 bits can
// hold, so the result stops at kMax and does not turn negative.
INSTANTIATE_TEST_SUITE_P(Hub, RewardByAd,
                         ::testing::Values(RewardCase{"NoAds", 0, 500, 500}, RewardCase{"TenAds", 10, 500, 750},
                                           RewardCase{"CappedAtFiveTimes", 200, 500, 2500},
                                           RewardCase{"HugeAmountStaysPositive", 10, 2000000000, kMax},
                                           RewardCase{"HugeAmountNoAds", 0, 2000000000, 2000000000}),
                         [](const auto& row) { return std::string(row.param.name); });

// No hub is created here, so there is neither a profile nor a configuration to calculate from.
TEST_F(HubTest, RewardByAdWithoutAProfileIsTheDefaultAmount) { EXPECT_EQ(DataManager::SoftCurrencyByReward(), 500); }

// Switching the variant replaces the stage list but must not lose what the player unlocked. The
// desert is second in the default list and first in the B list, so state restored by position
// would land on the wrong stage.
TEST_F(HubTest, LevelVariantUsesItsTemplateOrTheDefaultAndKeepsTheSavedState) {
  GameData saved;
  StageData& desert = saved.stageDatas.emplace_back();
  desert.id = "desert";
  desert.isUnlocked = true;
  WriteSave(saved);
  CreateMachine();
  DataManager* hub = CreateHub();
  // The B template is set before the step that loads the hub; no template is given for A.
  hub->stageDatas_B = Stages({{"desert", {"desert_b"}}, {"forest", {"forest_1"}}});
  Step();

  DataManager::ForceLevelVarial("A");  // no A template: the default one
  ASSERT_EQ(DataManager::StageDatas()->list.size(), 2u);
  EXPECT_EQ(DataManager::StageDatas()->list[0].id, "city");
  EXPECT_TRUE(DataManager::StageDatas()->list[1].isUnlocked);

  DataManager::ForceLevelVarial("B");
  EXPECT_EQ(DataManager::StageDatas()->list[1].id, "forest");
  EXPECT_TRUE(DataManager::StageDatas()->list[0].isUnlocked) << "restored by id";
}

// The identity is built from the profile on request and then kept, so repeated calls return the
// same pointer. Setting it works the other way too and writes the new name back to the profile.
TEST_F(HubTest, FakeInfoIsThePlayersIdentity) {
  EXPECT_EQ(DataManager::FakeInfo(), nullptr);
  LoadedHub();
  DataManager::UserData()->countryCode = "vn";
  FakePlayerBase* me = DataManager::FakeInfo();
  ASSERT_NE(me, nullptr);
  EXPECT_TRUE(me->isPlayer);
  EXPECT_EQ(me->name, "YOU");
  EXPECT_EQ(me->countryCode, "vn");
  EXPECT_EQ(DataManager::FakeInfo(), me) << "cached";

  FakePlayerBase renamed;
  renamed.name = "Ace";
  renamed.countryCode = "fr";
  DataManager::set_FakeInfo(renamed);
  EXPECT_EQ(DataManager::UserData()->name, "Ace");
  EXPECT_EQ(DataManager::FakeInfo()->countryCode, "fr");
}

// The services reach the hub only through DataHubLink, so each call here is checked against the
// hub's own data. Before a hub has loaded the profile is empty, and callers have to test for that.
TEST_F(HubTest, TheServicesSeeTheLiveDataThroughTheirLink) {
  EXPECT_FALSE(DataHubLink::Profile());
  LoadedHub();
  DataManager::UserData()->set_totalPlay(3);
  ASSERT_TRUE(DataHubLink::Profile());
  EXPECT_EQ(DataHubLink::Profile()->totalPlay, 3);
  EXPECT_TRUE(DataHubLink::HasCurrentLevel());
  EXPECT_EQ(DataHubLink::BundleVersion(), kBuild);
  // This one writes through the link, and the change shows up in the live profile at once.
  EXPECT_TRUE(DataHubLink::AddNitro(99));
  EXPECT_EQ(DataManager::UserData()->nitro, 99);
  const std::string json = DataHubLink::GameConfigJson();
  EXPECT_NE(json.find("\"_rewardLevelScale\":0.05"), std::string::npos) << json;
  // The default number lies far above build 8, so a configuration nobody has changed never counts
  // as older than the build.
  EXPECT_NE(json.find("\"bundleVersion\":999999999"), std::string::npos) << json;
}

// ---- tester tools ----

// The tools act only in development builds; the tests pick the build themselves, so that they mean
// the same in every build of the suite.
class TesterTools : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    DebugMode::SetDeveloperBuild(true);
  }
};

// The money is read from the file and not from the live profile, which proves that the tool saves
// by itself.
TEST_F(TesterTools, UnlockAllOwnsEverythingCreditsAndSaves) {
  NoticeToastScene notice;
  DataManager* hub = LoadedHub();
  hub->UnlockAll();
  EXPECT_TRUE(DataManager::VehicleDatas()->list[1].isOwner);
  EXPECT_TRUE(DataManager::PaintDatas()->list[1].isOwner);
  EXPECT_TRUE(DataManager::StageDatas()->list[1].levels[0].isUnlocked);
  EXPECT_EQ(ReadSave()->userData.totalSoftCurrency(), 100000);
  EXPECT_EQ(ReadSave()->userData.totalHardCurrency(), 1000);
  EXPECT_TRUE(notice.up());
  EXPECT_EQ(notice.text(), "Everything is unlocked!");
  EXPECT_FALSE(notice.blocker->activeSelf());
  Step(170);  // under 3 s
  EXPECT_TRUE(notice.up());
  // The two waits lie on either side of the notice's three seconds: it is still up after 170 steps
  // and gone after 190.
  Step(20);
  EXPECT_FALSE(notice.up());

  // The argument counts hundreds of soft currency and single units of hard currency: 3 adds 300 to
  // 100000 and 3 to 1000.
  hub->AddCurrency(3);
  EXPECT_EQ(ReadSave()->userData.totalSoftCurrency(), 100300);
  EXPECT_EQ(ReadSave()->userData.totalHardCurrency(), 1003);
}

// Preferences, the save and the damage file of a car all have to go. Quitting normally saves, so
// the file still being absent after the quit shows that the reset stops saving for the rest of the
// run.
TEST_F(TesterTools, ResetDataWipesTheFilesAndNoLaterSaveOfTheRunBringsThemBack) {
  DataManager* hub = LoadedHub();
  engine::PlayerPrefs::SetInt("consentIsOn", 1);
  ASSERT_TRUE(DataManager::Save());
  FileData::Save("car_a", GameData{});  // stands for a damage file
  hub->ResetData();

  EXPECT_TRUE(log->Contains("ResetData DONE!"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("consentIsOn"));
  EXPECT_FALSE(fs::exists(SavePath()));
  EXPECT_FALSE(fs::exists(FileData::PathOf("car_a")));
  runtime->Quit();
  EXPECT_FALSE(fs::exists(SavePath()));
}

// The build is switched after the hub has loaded, so each tool has to look at the switch when it
// is called. Ordinary saving must go on working, unlike after a real reset.
TEST_F(TesterTools, DoNothingOutsideDevelopmentBuilds) {
  DataManager* hub = LoadedHub();
  engine::PlayerPrefs::SetInt("consentIsOn", 1);
  ASSERT_TRUE(DataManager::Save());
  const std::string saved = Bytes(SavePath());
  FileData::Save("car_a", GameData{});  // stands for a damage file
  DebugMode::SetDeveloperBuild(false);
  hub->UnlockAll();
  hub->AddCurrency(10);
  hub->ResetData();
  EXPECT_EQ(DataManager::UserData()->totalSoftCurrency(), 0);
  EXPECT_FALSE(DataManager::VehicleDatas()->list[1].isOwner);
  EXPECT_EQ(Bytes(SavePath()), saved) << "neither written nor deleted";
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("consentIsOn"));
  EXPECT_TRUE(fs::exists(FileData::PathOf("car_a")));
  EXPECT_TRUE(DataManager::Save()) << "saving goes on";
  // Each refused tool names itself in the log, so a tester can see why nothing happened.
  for (const char* tool : {"UnlockAll", "AddCurrency", "ResetData"})
    EXPECT_TRUE(log->Contains(std::string("DataManager: ") + tool + " is a tester tool and does nothing in this build"));
}

}  // namespace
}  // namespace tarmac::test
