#pragma once
// The framework's part of the data hub: the save file's name, the three switches (load when the
// component starts, save on pause, save on quit), the read and write of the save file through
// FileData, and the reset of everything stored.
//
// A save file that exists but cannot be read (damaged, or holding another root) is never left where
// a later save would replace it: Load moves it aside to `<name>.gd.damaged` (its backup to
// `<name>.gd.bak.damaged`; a later damaged file takes the next free `.damaged.<n>`) and logs why.
// The game then goes on from the backup when that reads, else with a new player. Nothing here
// deletes a damaged file.
#include <functional>
#include <optional>
#include <string>

#include "data/GameData.hpp"
#include "engine/core/MonoBehaviour.hpp"

class DataManagerBase : public engine::MonoBehaviour {
 public:
  using ErrorCallback = std::function<void(const std::string& error)>;

  // What the last Load found.
  enum class SaveFileState { NotRead, Missing, Read, Damaged };

  // The save file's name without folder and extension; the first hub sets it to the application's
  // package identifier.
  static std::string& SAVEFILE();

  bool loadOnStart = true;
  bool saveOnPause = true;
  bool saveOnQuit = true;

  // The save file's root; none when there is no file or it cannot be read (then moved aside).
  std::optional<GameData> Load();
  // Writes `saveData` as the save file; false after a failure, which reaches `onError` with its text.
  bool Save(const GameData& saveData, const ErrorCallback& onError);
  // Deletes every entry of the settings store, then the save file and its backup.
  void Reset();

  static SaveFileState lastRead();
  // Save files written successfully in this run.
  static int writeCount();
  // Saves of this run that failed, and the error of the last of them.
  static int failedWriteCount();
  static const std::string& lastWriteError();
};
