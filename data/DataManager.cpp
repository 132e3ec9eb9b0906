/*
 * Keeps one set of live player data for the run and moves it between designer templates, the save
 * file and the rest of the game. Load copies the templates, lays the saved state over them, sets
 * isLoaded and raises the loaded events; Save gathers the catalogues' records back into the root
 * and writes it. The hub component supplies templates and switches, while the data sits in a
 * per-runtime LiveData that the static accessors read. Game-state changes feed the play counters,
 * and pause and quit trigger saves.
 */
#include "data/DataManager.hpp"

#include <optional>

#include "data/CountryFlags.hpp"
#include "data/FakePlayerBase.hpp"
#include "data/FileData.hpp"
#include "data/MiniMissionDatas.hpp"
#include "data/PaintDatas.hpp"
#include "data/RewardByAd.hpp"
#include "data/StageDatas.hpp"
#include "data/VehicleDatas.hpp"
#include "data/WheelDatas.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/device/Application.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Saturate.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/Version.hpp"
#include "engine/ui/TextBase.hpp"
#include "framework/GameStateManager.hpp"
#include "framework/MessageBox.hpp"
#include "framework/NoticeToast.hpp"
#include "framework/PersistentSingleton.hpp"
#include "framework/Wiring.hpp"
#include "services/DebugMode.hpp"
#include "services/FirebaseManager.hpp"

namespace {

// The live data of the run.
struct LiveData {
  // Owns the configuration and the profile as members. The accessors hand out plain pointers into
  // these objects, so a pointer kept across Load or ForceLevelVarial can outlive the object it
  // points to.
  std::unique_ptr<GameData> root;
  std::unique_ptr<StageDatas> stages;
  std::unique_ptr<VehicleDatas> vehicles;
  std::unique_ptr<WheelDatas> wheels;
  std::unique_ptr<PaintDatas> paints;
  std::unique_ptr<MiniMissionDatas> miniMissions;
  std::unique_ptr<FakePlayerBase> fakeInfo;
  bool isLoaded = false;
  // Set by ResetData: the files are gone and the live data must not bring them back.
  bool savingStopped = false;
};

struct Statics {
  engine::Event<> onLoaded;
  engine::Ref<DataManager> instance;
  LiveData live;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }
LiveData& Live() { return statics().live; }

// A full copy of a template; none without one.
template <class T>
std::unique_ptr<T> CopyOf(const std::shared_ptr<T>& source) {
  // A missing template gives a null catalogue, which is why later code tests each catalogue before
  // using it.
  return source ? std::make_unique<T>(*source) : nullptr;
}

}  // namespace

// ---- live data ----

GameData* DataManager::GameData() { return Live().root.get(); }
// Inside this class names such as GameConfig and UserData mean the accessors, so the bodies write
// ::GameConfig or ::UserData when they need the type.
GameConfig* DataManager::GameConfig() { return Live().root ? &Live().root->gameConfig : nullptr; }
UserData* DataManager::UserData() { return Live().root ? &Live().root->userData : nullptr; }
StageDatas* DataManager::StageDatas() { return Live().stages.get(); }
VehicleDatas* DataManager::VehicleDatas() { return Live().vehicles.get(); }
WheelDatas* DataManager::WheelDatas() { return Live().wheels.get(); }
PaintDatas* DataManager::PaintDatas() { return Live().paints.get(); }
MiniMissionDatas* DataManager::MiniMissionDatas() { return Live().miniMissions.get(); }
bool DataManager::IsLoaded() { return Live().isLoaded; }
DataManager* DataManager::instance() { return statics().instance.get(); }
engine::Event<>& DataManager::OnLoaded() { return statics().onLoaded; }

// ---- lifecycle ----

void DataManager::Awake() {
  // A second hub that came with a scene never counts a change.
  if (!ClaimPersistentInstance(statics().instance, this)) return;
  // Set before Start can launch Load, because both the read and later writes look the file up by
  // this name.
  SAVEFILE() = engine::Application::identifier();
  GameStateManager::OnGameStateChanged().Add(this, &DataManager::OnGameStateChanged);
  VehicleBase::OnUpgradeChanged().Add(this, &DataManager::OnUpgradeChanged);
  subscribed_ = true;
}

void DataManager::Start() {
  // The isLoaded test keeps a hub created later in the run from starting another load, which would
  // only raise the events again.
  if (statics().instance == this && loadOnStart && !Live().isLoaded) StartCoroutine(Load());
}

void DataManager::OnDestroy() {
  // True only for a hub that claimed the instance, so a rejected duplicate has nothing to remove.
  if (subscribed_) {
    GameStateManager::OnGameStateChanged().Remove(this, &DataManager::OnGameStateChanged);
    VehicleBase::OnUpgradeChanged().Remove(this, &DataManager::OnUpgradeChanged);
    subscribed_ = false;
  }
  // A duplicate being destroyed must leave the live hub's registration alone; only the registered
  // hub clears it. The live data stays in the statics either way.
  if (statics().instance == this) statics().instance.reset();
}

void DataManager::OnApplicationPause(bool paused) {
  if (statics().instance == this && paused && saveOnPause) Save();
}

void DataManager::OnApplicationQuit() {
  if (statics().instance == this && saveOnQuit) Save();
}

// ---- load ----

engine::Routine DataManager::DOLoad() {
  if (DataManager* hub = instance()) co_await hub->Load();
}

// Only waits; it starts no load itself, so something else must run Load or the wait goes on.
engine::Routine DataManager::WaitDataLoaded() {
  while (!Live().isLoaded) co_await engine::NextFrame{};
}

void DataManager::RaiseLoaded() {
  // Code listening on the static event runs before the handlers wired to this component.
  OnLoaded().Invoke();
  onLoadCompleted.Invoke();
}

engine::Routine DataManager::Load() {
  // A repeated call must not copy the templates again, since that would throw away the changes
  // play has made in memory.
  if (Live().isLoaded) {
    RaiseLoaded();
    co_return;
  }

  // Template copies.
  Live().root = std::make_unique<::GameData>(gameData.Clone());
  Live().stages = CopyOf(stageDatas);
  Live().vehicles = CopyOf(vehicleDatas);
  Live().wheels = CopyOf(wheelDatas);
  Live().paints = CopyOf(painDatas);
  Live().miniMissions = CopyOf(miniMissionDatas);

  // The save file, merged by id. Its configuration and profile replace the template's wholesale.
  if (std::optional<::GameData> saved = DataManagerBase::Load()) {
    // The root is replaced before the reference below is taken, so the merges read the records of
    // the saved root and not of the discarded template copy.
    Live().root = std::make_unique<::GameData>(std::move(*saved));
    ::GameData& root = *Live().root;
    // A readable save means a returning player, whatever flag was stored. The version check below
    // can still set it to true when the saved version is 0.
    root.userData.set_isFirstTime(false);
    if (Live().stages) Live().stages->UpdateFromSaveData(root.stageDatas);
    if (Live().vehicles) Live().vehicles->UpdateFromSaveData(root.vehicleDatas);
    if (Live().wheels) Live().wheels->UpdateFromSaveData(root.wheelDatas);
    if (Live().paints) Live().paints->UpdateFromSaveData(root.paintDatas);
    if (Live().miniMissions) Live().miniMissions->UpdateFromSaveData(root.miniMissionDatas);
  }

  // Version fields: a new player, or the first launch of an updated build. No data is migrated.
  ::UserData& profile = Live().root->userData;
  // With a build version of 12, a stored 0 marks a new player and becomes 12; a stored 11 clears
  // isNew and becomes 12; a stored 12 changes nothing.
  if (profile.versionCurrent() == 0) {
    profile.set_isFirstTime(true);
    profile.set_isNew(true);
    profile.set_versionCurrent(bundleVersion);
  } else if (profile.versionCurrent() != bundleVersion) {
    profile.set_isNew(false);
    profile.set_versionCurrent(bundleVersion);
  }

  // Runs after the merge, so the first stage is selected at the start of the run whatever
  // selection the merge left.
  SetDefaultStageToBigCity();
  // Set before the events so that their handlers find IsLoaded true and may call Save, which
  // refuses until this point.
  Live().isLoaded = true;
  RaiseLoaded();
  // The routine ends one frame after the events, so code awaiting Load resumes later than the
  // event handlers. A repeated call returns without this wait.
  co_await engine::NextFrame{};
}

void DataManager::SetDefaultStageToBigCity() {
  ::StageDatas* stages = StageDatas();
  // Taking front() of an empty list is undefined, so a missing or empty catalogue keeps its
  // selection as it is.
  if (!stages || stages->list.empty()) return;
  Stage* first = &stages->list.front();
  stages->set_current(first);
  if (!first->levels.empty()) first->set_currentLevel(&first->levels.front());
}

// ---- save ----

bool DataManager::Save() {
  // Save is static, but the write goes through a member of the base class and therefore needs a
  // hub.
  DataManager* hub = instance();
  if (!hub) {
    engine::Debug::LogError("DataManager NULL");
    return false;
  }
  if (!Live().isLoaded) {
    engine::Debug::LogError("DataManager IsLoaded: " + engine::text::ToString(Live().isLoaded));
    return false;
  }
  if (Live().savingStopped) {
    engine::Debug::LogWarning("DataManager: the data was reset; nothing is saved until the next launch");
    return false;
  }
  // The configuration and the profile are the root's own members; the catalogues give their records.
  ::GameData& root = *Live().root;
  // A catalogue that is null is skipped, so the records already in the root are written back
  // unchanged instead of being lost.
  if (Live().stages) root.stageDatas = Live().stages->saveDataList();
  if (Live().vehicles) root.vehicleDatas = Live().vehicles->saveDataList();
  if (Live().wheels) root.wheelDatas = Live().wheels->saveList();
  if (Live().paints) root.paintDatas = Live().paints->saveList();
  if (Live().miniMissions) root.miniMissionDatas = Live().miniMissions->list;

  // The qualified name is required because the static Save() hides the base class's version. The
  // callback reports a failed write, and the false result goes on to the caller.
  return hub->DataManagerBase::Save(root, [](const std::string& error) {
    engine::Debug::LogError("DataManager Save: " + error);
    MessageBox::ShowMessage("SAVE GAME ERROR", error, "OKIE", {}, "CANCEL", {}, {});
  });
}

// ---- play counting ----

void DataManager::OnGameStateChanged(GameState current, GameState last, const GameStateData& /*data*/) {
  ::UserData* profile = UserData();
  // Nothing is counted until the data is loaded and a vehicle catalogue exists; the label is
  // refreshed in any case.
  if (GameConfig() && profile && Live().vehicles) {
    if (current == GameState::GameOver || current == GameState::Complete) {
      // Complete raises both counters and GameOver only the second: from 3 wins in 5 completions,
      // Complete gives 4 and 6, GameOver 3 and 6. Adding in 64 bits keeps 2147483647 + 1 from
      // overflowing before the result is brought back to 32 bits.
      if (current == GameState::Complete) profile->totalWin = engine::SaturateInt32(std::int64_t{profile->totalWin} + 1);
      profile->totalComplete = engine::SaturateInt32(std::int64_t{profile->totalComplete} + 1);
      const VehicleBase* vehicle = Live().vehicles->current();
      // Sent after the increment, so the event carries the new completion count; without a current
      // vehicle the id is empty.
      FirebaseManager::LogLevelUp(profile->totalComplete, vehicle ? vehicle->id : std::string(), "", "", 0);
    } else if (current == GameState::Play || last == GameState::Ready) {
      // A change from Ready to Play meets both halves of the condition but adds one play.
      profile->set_totalPlay(engine::SaturatingAdd(profile->totalPlay(), 1));
    }
  }
  UpdateInfo();
}

void DataManager::OnUpgradeChanged(UpgradeItem* /*item*/) { UpdateInfo(); }

void DataManager::UpdateInfo() {
  engine::ui::TextBase* label = playerInfo.get();
  const ::UserData* profile = UserData();
  ::StageDatas* stages = StageDatas();
  // The label is optional, and before the first load there is no profile to show, so both cases
  // end quietly.
  if (!label || !profile || !stages) return;
  using engine::text::ToString;
  Stage* stage = stages->current();
  StageLevel* level = stage ? stage->currentLevel() : nullptr;
  label->set_text("PLAYER INFO:\nWin - Compelete - Play: " + ToString(profile->totalWin) + " - " +
                  ToString(profile->totalComplete) + " - " + ToString(profile->totalPlay()) +
                  "\nWin - Lose Streak: " + ToString(profile->winStreak()) + " - " + ToString(profile->loseStreak()) +
                  "\nPoint: " + ToString(profile->levelPoint()) + "\nStage - Level: " +
                  (stage ? stage->name : std::string()) + " - " + (level ? level->name : std::string()));
}

// ---- configuration switches ----

std::int32_t DataManager::BundleVersion() {
  const DataManager* hub = instance();
  return hub ? hub->bundleVersion : 0;
}

bool DataManager::InReview() {
  const ::GameConfig* config = GameConfig();
  // A configuration at 11 with a build at 12 gives true; 12 against 12 gives false. Without a hub
  // the build counts as 0, so a configuration version of 0 or more gives false.
  if (!config || config->bundleVersion() >= BundleVersion()) return false;
  engine::Debug::LogWarning("!!! -------- GameConfig.bundleVersion: " + engine::text::ToString(config->bundleVersion()) +
                            " - " + engine::text::ToString(BundleVersion()) + " !!!");
  return true;
}

bool DataManager::IsForceUpdate() {
  const ::GameConfig* config = GameConfig();
  if (!config) {
    engine::Debug::LogError("IsForceUpdate: no configuration");
    return false;
  }
  const std::string& forced = config->forceVersion();
  // With in-app updates off, a forced text under three characters counts as unset: "1" stops here,
  // "1.2" goes on. With them on, even a short text reaches the parser.
  if (!config->inAppUpdate() && forced.size() < 3) return false;
  const std::optional<engine::Version> forcedVersion = engine::Version::TryParse(forced);
  const std::optional<engine::Version> appVersion = engine::Version::TryParse(engine::Application::version());
  if (!forcedVersion || !appVersion) {
    // When neither text parses, the forced version is the one named in the log.
    const std::string& text = forcedVersion ? engine::Application::version() : forced;
    engine::Debug::LogError("IsForceUpdate: \"" + text + "\" is not a version");
    return false;
  }
  engine::Debug::Log("IsForceUpdate: " + appVersion->ToString() + " --> " + forcedVersion->ToString());
  return *forcedVersion > *appVersion;
}

std::int32_t DataManager::SoftCurrencyByReward() { return SoftCurrencyForRewardedAd(GameConfig(), UserData()); }

void DataManager::ForceLevelVarial(const std::string& varial) {
  if (const DataManager* hub = instance()) {
    // Any text other than A or B, or a variant without a template, keeps the default. Replacing
    // the catalogue destroys the old one, so pointers to its stages must be fetched again.
    const std::shared_ptr<::StageDatas>* chosen = &hub->stageDatas;
    if (varial == "A" && hub->stageDatas_A) chosen = &hub->stageDatas_A;
    if (varial == "B" && hub->stageDatas_B) chosen = &hub->stageDatas_B;
    if (*chosen) Live().stages = CopyOf(*chosen);
  }
  // Merges the records held in the root, which Save refreshes from the live catalogue. This also
  // runs when no template was found and the old catalogue stayed.
  if (Live().stages && Live().root) Live().stages->UpdateFromSaveData(Live().root->stageDatas);
}

// ---- identity ----

FakePlayerBase* DataManager::FakeInfo() {
  // Built on first use and then kept, so later edits to the profile's name or country do not show
  // here. Without a profile nothing is stored, and a later call tries again.
  if (!Live().fakeInfo) {
    const ::UserData* profile = UserData();
    if (!profile) return nullptr;
    Live().fakeInfo = std::make_unique<FakePlayerBase>();
    Live().fakeInfo->isPlayer = true;
    Live().fakeInfo->name = profile->name;
    Live().fakeInfo->countryCode = profile->countryCode;
    if (CountryFlags* flags = Wiring<CountryFlags>::Get())
      Live().fakeInfo->avatar = flags->GetFlagCountry(profile->countryCode);
  }
  return Live().fakeInfo.get();
}

void DataManager::set_FakeInfo(const FakePlayerBase& value) {
  Live().fakeInfo = std::make_unique<FakePlayerBase>(value.Clone());
  // Save writes the profile but not fakeInfo, so the name and country code are what a later run
  // rebuilds the identity from.
  if (::UserData* profile = UserData()) {
    profile->name = value.name;
    profile->countryCode = value.countryCode;
  }
}

// ---- tester tools ----

bool DataManager::TesterToolsAllowed(const char* tool) {
  if (DebugMode::DeveloperBuild()) return true;
  engine::Debug::LogWarning(std::string("DataManager: ") + tool + " is a tester tool and does nothing in this build");
  return false;
}

void DataManager::UnlockAll() {
  if (!TesterToolsAllowed("UnlockAll")) return;
  if (Live().stages) Live().stages->UnlockAll();
  if (Live().vehicles) Live().vehicles->UnlockAll();
  if (Live().wheels) Live().wheels->UnlockAll();
  if (Live().paints) Live().paints->UnlockAll();
  if (::UserData* profile = UserData()) {
    profile->set_totalSoftCurrency(engine::SaturateInt32(std::int64_t{profile->totalSoftCurrency()} + 100000));
    profile->set_totalHardCurrency(engine::SaturateInt32(std::int64_t{profile->totalHardCurrency()} + 1000));
  }
  Save();
  NoticeToast::ShowNotice("Everything is unlocked!", 3.0f);
}

void DataManager::AddCurrency(int value) {
  if (!TesterToolsAllowed("AddCurrency")) return;
  if (::UserData* profile = UserData()) {
    // A value of 5 adds 500 soft and 5 hard currency. Widening before the multiplication matters:
    // 30000000 * 100 is 3000000000, beyond 32 bits.
    profile->set_totalSoftCurrency(engine::SaturateInt32(std::int64_t{profile->totalSoftCurrency()} + std::int64_t{value} * 100));
    profile->set_totalHardCurrency(engine::SaturateInt32(std::int64_t{profile->totalHardCurrency()} + value));
  }
  Save();
}

void DataManager::ResetData() {
  if (!TesterToolsAllowed("ResetData")) return;
  DataManagerBase::Reset();
  // These calls act on the designer templates held by the hub, not on the live copies.
  if (stageDatas) stageDatas->ResetData();
  if (vehicleDatas) vehicleDatas->ResetData();
  if (wheelDatas) wheelDatas->ResetData();
  if (painDatas) painDatas->ResetData();
  if (vehicleDatas)
    for (const VehicleBase& vehicle : vehicleDatas->list)
      if (!vehicle.id.empty()) FileData::Delete(vehicle.id);
  Live().savingStopped = true;
  engine::Debug::Log("ResetData DONE!");
}
