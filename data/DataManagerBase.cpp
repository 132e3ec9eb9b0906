#include "data/DataManagerBase.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "data/FileChecksum.hpp"
#include "data/FileData.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/storage/PlayerPrefs.hpp"

namespace fs = std::filesystem;

namespace {

struct Statics {
  std::string saveFile = "game";
  DataManagerBase::SaveFileState lastRead = DataManagerBase::SaveFileState::NotRead;
  int writeCount = 0;
  int failedWriteCount = 0;
  std::string lastWriteError;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

// The first free name of `<file>.damaged`, `<file>.damaged.2`, `<file>.damaged.3`, ...
fs::path DamagedName(const fs::path& file) {
  fs::path candidate = file;
  candidate += ".damaged";
  std::error_code ec;
  for (int n = 2; fs::exists(candidate, ec); ++n) {
    candidate = file;
    candidate += ".damaged." + std::to_string(n);
  }
  return candidate;
}

// Moves an unreadable file out of the way of the next save; `outcome` says how the game goes on.
void MoveAside(const fs::path& file, const std::string& outcome) {
  const fs::path target = DamagedName(file);
  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    engine::Debug::LogError("DataManager: the save file " + file.string() + " cannot be read and cannot be moved aside: " +
                            ec.message());
    return;
  }
  // Its checksum goes along: it describes the file kept aside, not the one the next save writes.
  fs::rename(FileChecksum::SidecarOf(file), FileChecksum::SidecarOf(target), ec);
  engine::Debug::LogError("DataManager: the save file " + file.string() + " cannot be read; it is kept as " +
                          target.string() + " and " + outcome);
}

}  // namespace

std::string& DataManagerBase::SAVEFILE() { return statics().saveFile; }
DataManagerBase::SaveFileState DataManagerBase::lastRead() { return statics().lastRead; }
int DataManagerBase::writeCount() { return statics().writeCount; }
int DataManagerBase::failedWriteCount() { return statics().failedWriteCount; }
const std::string& DataManagerBase::lastWriteError() { return statics().lastWriteError; }

std::optional<GameData> DataManagerBase::Load() {
  const fs::path path = FileData::PathOf(SAVEFILE());
  std::error_code ec;
  FileData::Source source = FileData::Source::None;
  std::optional<GameData> data = FileData::Load<GameData>(SAVEFILE(), false, &source);
  if (data) {
    statics().lastRead = SaveFileState::Read;
    // A load turns to the backup when the file is missing, unreadable or does not match its checksum;
    // such a file would become the backup at the next save.
    if (source == FileData::Source::Backup && fs::exists(path, ec)) MoveAside(path, "the game goes on from its backup");
    return data;
  }
  // FileData tried the file and then its backup; whichever of them exists is unreadable.
  statics().lastRead = SaveFileState::Missing;
  for (const char* suffix : {"", ".bak"}) {
    fs::path file = path;
    file += suffix;
    if (!fs::exists(file, ec)) continue;
    statics().lastRead = SaveFileState::Damaged;
    MoveAside(file, "a new player starts");
  }
  return std::nullopt;
}

bool DataManagerBase::Save(const GameData& saveData, const ErrorCallback& onError) {
  bool failed = false;
  FileData::Save(SAVEFILE(), saveData, [&](const std::string& error) {
    failed = true;
    statics().lastWriteError = error;
    if (onError) onError(error);
  });
  ++(failed ? statics().failedWriteCount : statics().writeCount);
  return !failed;
}

void DataManagerBase::Reset() {
  engine::PlayerPrefs::DeleteAll();
  FileData::Delete(SAVEFILE());
}
