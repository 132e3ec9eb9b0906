#pragma once
// The data hub: one component, kept across scene loads, that owns the player's live data for the
// whole run. Every part of the game reads and changes the live data through its static members.
//
// Load, once per run (later calls only raise the loaded events again):
//   1. the live root becomes a copy of the template root `gameData`, and each live catalogue a full
//      copy of its designer template (the templates themselves are never changed by play);
//   2. a save file that reads is adopted: its configuration and profile replace the template's
//      wholesale, and the saved per-item state is merged into the catalogue copies by id;
//   3. the profile's version fields follow the build's `bundleVersion` (a new player, an update);
//   4. the first stage and its first level become current; IsLoaded; OnLoaded and onLoadCompleted.
// Save writes the whole live graph, synchronously; it is refused before the first load, so a pause
// during start-up never overwrites the file with template data. A failed write shows the message
// box "SAVE GAME ERROR" and changes nothing; the next save tries again.
//
// The hub also counts plays, wins and completions from the game-state changes, reads the store-review
// and forced-update switches of the configuration, and carries a few tester tools. The tools change
// or wipe the player's data, so they act only in development builds (DebugMode::DeveloperBuild).
//
// A second hub that arrives with a scene destroys its own object and subscribes to nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "data/DataManagerBase.hpp"
#include "data/GameData.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/EventSlot.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "framework/GameState.hpp"

class FakePlayerBase;
class GameStateData;
class MiniMissionDatas;
class PaintDatas;
class StageDatas;
class UpgradeItem;
class VehicleDatas;
class WheelDatas;
namespace engine::ui {
class TextBase;
}

class DataManager : public DataManagerBase {
 public:
  using LoadedDelegate = engine::Event<>::Handler;

  // Designer-set: the build's bundle version, the template root (the built-in configuration and a new
  // player's profile) and the catalogue templates. `stageDatas_A` and `stageDatas_B` are the stage
  // catalogues of the level A/B test.
  std::int32_t bundleVersion = 0;
  ::GameData gameData;
  std::shared_ptr<::StageDatas> stageDatas;
  std::shared_ptr<::StageDatas> stageDatas_A;
  std::shared_ptr<::StageDatas> stageDatas_B;
  std::shared_ptr<::VehicleDatas> vehicleDatas;
  std::shared_ptr<::WheelDatas> wheelDatas;
  std::shared_ptr<::PaintDatas> painDatas;
  std::shared_ptr<::MiniMissionDatas> miniMissionDatas;
  // Invoked after every load call.
  engine::EventSlot<> onLoadCompleted;
  // The tester's information label; may be none.
  engine::Ref<engine::ui::TextBase> playerInfo;

  // The live hub, or none.
  static DataManager* instance();

  // The live data; none until the first load. The configuration and the profile are members of the
  // live root.
  static ::GameData* GameData();
  static ::GameConfig* GameConfig();
  static ::UserData* UserData();
  static ::StageDatas* StageDatas();
  static ::VehicleDatas* VehicleDatas();
  static ::WheelDatas* WheelDatas();
  static ::PaintDatas* PaintDatas();
  static ::MiniMissionDatas* MiniMissionDatas();

  // True once the first load has merged the save; never false again in the run.
  static bool IsLoaded();
  // Raised by every load call.
  static engine::Event<>& OnLoaded();

  // Runs the hub's load to its end; ends at once without a hub.
  static engine::Routine DOLoad();
  // Waits one frame at a time until the data is loaded.
  static engine::Routine WaitDataLoaded();
  // Writes the live data; false when refused or when the write failed.
  static bool Save();

  // The hub's `bundleVersion`; 0 without a hub.
  static std::int32_t BundleVersion();
  // The live configuration's bundle version is below this build's: the build under store review.
  static bool InReview();
  // The configuration's forced version is above the application's version.
  static bool IsForceUpdate();
  // Soft currency for one rewarded ad, from the ads watched so far.
  static std::int32_t SoftCurrencyByReward();
  // Replaces the stage copy by a copy of the A or B template (the default one when that template is
  // missing) and restores it from the live root's saved stage records.
  static void ForceLevelVarial(const std::string& varial);
  // The player's own display identity, with its country's flag (CountryFlags); none without a profile. Setting it copies its name and
  // country code into the profile.
  static FakePlayerBase* FakeInfo();
  static void set_FakeInfo(const FakePlayerBase& value);

  engine::Routine Load();
  void SetDefaultStageToBigCity();
  void UpdateInfo();
  void UpdateVersionInfo() {}

  // Tester tools for buttons.
  void UnlockAll();
  void AddCurrency(int value);
  // Deletes the settings, the save file and the vehicles' damage files and resets the catalogue
  // templates. The live data stay in memory, so saving stops for the rest of the run: the next launch
  // starts a new player.
  void ResetData();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void OnGameStateChanged(GameState current, GameState last, const GameStateData& data);
  void OnUpgradeChanged(UpgradeItem* item);
  void RaiseLoaded();
  static bool TesterToolsAllowed(const char* tool);

  bool subscribed_ = false;
};
