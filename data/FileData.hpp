#pragma once
// The file store for object-graph files (the save file, the per-vehicle damage files): one graph per
// file `<persistent data folder>/<name>.gd` as an MS-NRBF stream.
//
// A save never damages the previous file: the stream goes to a temporary file of this process in the
// same folder, is flushed to the disk, and then replaces `<name>.gd`, whose previous content stays
// as `<name>.gd.bak`. No step removes the file or its backup before its replacement is in place, so
// a kill at any moment leaves a readable file or backup. Beside each file a checksum
// (FileChecksum.hpp) shows damage. A load reads `<name>.gd` and, when that is missing, unreadable or
// does not match its checksum, the backup. Neither raises to its caller: a load gives none, a save
// reports to its error callback.
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/SaveGraphBuilder.hpp"
#include "data/SaveGraphReader.hpp"
#include "engine/serialization/NrbfGraph.hpp"

class FileData {
 public:
  using ErrorCallback = std::function<void(const std::string& error)>;

  // The folder the files live in: the engine's per-user data folder, unless the running game has
  // set an override (an empty path removes it).
  static void SetPersistentDataPath(std::filesystem::path folder);
  static std::filesystem::path persistentDataPath();
  // `<folder>/<fileName>.gd`.
  static std::filesystem::path PathOf(std::string_view fileName);

  // Writes `data` as the file's graph. Errors are logged and passed to `onError`; nothing is retried.
  template <SaveRecord T>
  static void Save(const std::string& fileName, const T& data, const ErrorCallback& onError = {}, bool debugLog = false) {
    try {
      Write(fileName, SaveGraphBuilder::Build(data), onError, debugLog);
    } catch (const std::exception& e) {
      Failed(fileName, e.what(), onError);
    }
  }

  // Which file a load took its record from.
  enum class Source { None, File, Backup };

  // The file's root when it is a T; none when the file is missing, unreadable or of another root.
  template <SaveRecord T>
  static std::optional<T> Load(const std::string& fileName, bool debugLog = false, Source* source = nullptr) {
    std::optional<T> record;
    const Source from = Read(fileName, debugLog, [&record](const engine::NrbfGraph& graph, std::string& error) {
      record = SaveGraphReader::Read<T>(graph, &error);
      return record.has_value();
    });
    if (source) *source = from;
    return record;
  }

  // Deletes the file, its backup, their checksums and leftover temporary files; an error is logged.
  static void Delete(const std::string& fileName);

  // Reads a whole regular file of at most `maxBytes`; none with the reason in `error`. Anything but
  // a regular file (a named pipe, a device, a folder) is refused before it is opened.
  static std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);
  // ReadBytes of a file of the store, checked against its checksum file when it has one.
  static std::optional<std::string> ReadChecked(const std::filesystem::path& path, std::string& error);

 private:
  using Binder = std::function<bool(const engine::NrbfGraph& graph, std::string& error)>;

  static void Write(const std::string& fileName, const engine::NrbfGraph& graph, const ErrorCallback& onError, bool debugLog);
  static void Failed(const std::string& fileName, std::string_view error, const ErrorCallback& onError);
  static Source Read(const std::string& fileName, bool debugLog, const Binder& bind);
};
