#include "data/FileData.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "data/FileChecksum.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/device/Application.hpp"
#include "engine/serialization/NrbfReader.hpp"
#include "engine/serialization/NrbfWriter.hpp"
#include "engine/text/DateTimeFormat.hpp"

namespace fs = std::filesystem;

namespace {

// The running game's override of the folder; tools that run without a game have none.
struct Statics {
  fs::path folderOverride;
};

// The override when one is set, else the engine's per-user data folder.
fs::path Folder() {
  const fs::path& folder = engine::PerRuntime<Statics>::Peek().folderOverride;
  return folder.empty() ? fs::path(engine::Application::persistentDataPath()) : folder;
}

// A file name is one plain name inside the folder: no separators, no parent steps.
bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Why a file of this name cannot be used, or empty.
std::string_view Unusable(std::string_view name) {
  if (Folder().empty()) return "no persistent data folder set";
  if (!PlainName(name)) return "not a plain file name";
  return {};
}

[[noreturn]] void ThrowErrno(std::string_view what, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), fmt::format("{} {}", what, path.string()));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

void WriteDurably(const fs::path& path, const std::string& bytes) {
  Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) ThrowErrno("cannot create", path);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno("cannot write", path);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.get()) != 0) ThrowErrno("cannot flush", path);
  if (::close(fd.release()) != 0) ThrowErrno("cannot close", path);
}

void SyncFolder(const fs::path& dir) {
  Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// `<file>.tmp.<process id>`: processes that share a folder never write into each other's files.
fs::path TemporaryOf(const fs::path& file) {
  fs::path temporary = file;
  temporary += ".tmp." + std::to_string(::getpid());
  return temporary;
}

// Whether `entry` is a temporary file of `file` left by any process (or the older `<file>.tmp`).
bool IsTemporaryOf(const std::string& entry, const std::string& file) {
  const std::string prefix = file + ".tmp";
  if (entry.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string_view rest = std::string_view(entry).substr(prefix.size());
  if (rest.empty()) return true;
  return rest.size() > 1 && rest[0] == '.' && rest.find_first_not_of("0123456789", 1) == std::string_view::npos;
}

bool IsRegularFile(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void RemoveIfThere(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno("cannot remove", path);
}

// Puts the bytes of `source` in place as `target` without a moment in which `target` is missing:
// a second name for the same bytes, moved over `target`. Where the file system has no hard links,
// `source` itself moves (a load then finds the backup until the new file is in place).
void ReplaceWithLink(const fs::path& source, const fs::path& target) {
  const fs::path staged = TemporaryOf(target);
  RemoveIfThere(staged);  // left by an earlier process of the same id
  if (::link(source.c_str(), staged.c_str()) == 0) {
    if (::rename(staged.c_str(), target.c_str()) == 0) return;
    const int error = errno;
    ::unlink(staged.c_str());
    errno = error;
    ThrowErrno("cannot replace", target);
  }
  if (::rename(source.c_str(), target.c_str()) != 0) ThrowErrno("cannot keep", target);
}

// Keeps the current file and its checksum as the backup. The backup's checksum goes first, so for a
// moment the backup reads unchecked, never as damaged.
void KeepBackup(const fs::path& path, const fs::path& backup) {
  RemoveIfThere(FileChecksum::SidecarOf(backup));
  ReplaceWithLink(path, backup);
  if (IsRegularFile(FileChecksum::SidecarOf(path))) ReplaceWithLink(FileChecksum::SidecarOf(path), FileChecksum::SidecarOf(backup));
}

// The local date and time as the log shows it.
std::string LocalDateTime() { return engine::text::FormatDateTime(engine::Clock::NowTicks(), "MM/dd/yyyy HH:mm:ss"); }

}  // namespace

void FileData::SetPersistentDataPath(fs::path path) {
  engine::PerRuntime<Statics>::Get().folderOverride = std::move(path);
}

fs::path FileData::persistentDataPath() { return Folder(); }

fs::path FileData::PathOf(std::string_view fileName) {
  fs::path path = Folder() / fs::path(std::string(fileName));
  path += ".gd";
  return path;
}

void FileData::Write(const std::string& fileName, const engine::NrbfGraph& graph, const ErrorCallback& onError, bool debugLog) {
  if (const auto why = Unusable(fileName); !why.empty()) {
    Failed(fileName, why, onError);
    return;
  }
  const std::string bytes = engine::NrbfWriter::Write(graph);
  const fs::path path = PathOf(fileName);
  const fs::path sidecar = FileChecksum::SidecarOf(path);
  const fs::path temporary = TemporaryOf(path);
  const fs::path sidecarTemporary = TemporaryOf(sidecar);
  try {
    WriteDurably(temporary, bytes);
    WriteDurably(sidecarTemporary, FileChecksum::Text(bytes));
    const bool existed = IsRegularFile(path);
    if (existed) KeepBackup(path, fs::path(path) += ".bak");
    // The old checksum goes before the new file comes: for a moment the file reads unchecked.
    RemoveIfThere(sidecar);
    if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace", path);
    if (::rename(sidecarTemporary.c_str(), sidecar.c_str()) != 0) {
      engine::Debug::LogWarning(fmt::format("[FileData] {}: the checksum cannot be kept ({}); the file reads unchecked",
                                            fileName, std::strerror(errno)));
      ::unlink(sidecarTemporary.c_str());
    }
    SyncFolder(path.parent_path());
    if (debugLog) {
      if (existed) {
        engine::Debug::Log(fmt::format("[FileData] Save Done: {} {}\n{}", fileName, LocalDateTime(), path.string()));
      } else {
        engine::Debug::Log(fmt::format("[FileData] Save Done: {}\n{}", fileName, path.string()));
      }
    }
  } catch (...) {
    ::unlink(temporary.c_str());
    ::unlink(sidecarTemporary.c_str());
    throw;
  }
}

void FileData::Failed(const std::string& fileName, std::string_view error, const ErrorCallback& onError) {
  const std::string message = fmt::format("[FileData] Save Error: {} {}", fileName, error);
  engine::Debug::LogError(message);
  if (onError) onError(std::string(error));
}

FileData::Source FileData::Read(const std::string& fileName, bool debugLog, const Binder& bind) {
  try {
    if (const auto why = Unusable(fileName); !why.empty()) {
      engine::Debug::LogError(fmt::format("[LoadData] Error {} {}", fileName, why));
      return Source::None;
    }
    const fs::path path = PathOf(fileName);
    const fs::path backup = fs::path(path) += ".bak";
    bool found = false;
    for (const fs::path* candidate : {&path, &backup}) {
      if (!fs::exists(*candidate)) continue;
      found = true;
      std::string error;
      if (const auto bytes = ReadChecked(*candidate, error)) {
        if (const auto graph = engine::NrbfReader::Read(*bytes, &error); graph && bind(*graph, error)) {
          if (candidate == &backup) engine::Debug::LogWarning(fmt::format("[LoadData] {} read from its backup", fileName));
          if (debugLog) engine::Debug::Log(fmt::format("[LoadData] Done: {}", fileName));
          return candidate == &backup ? Source::Backup : Source::File;
        }
      }
      engine::Debug::LogError(fmt::format("[LoadData] Error {} {}: {}", fileName, candidate->string(), error));
    }
    if (!found && debugLog) engine::Debug::LogWarning(fmt::format("[LoadData] Error {} NOT found", fileName));
  } catch (const std::exception& e) {
    engine::Debug::LogError(fmt::format("[LoadData] Error {} {}", fileName, e.what()));
  }
  return Source::None;
}

void FileData::Delete(const std::string& fileName) {
  if (const auto why = Unusable(fileName); !why.empty()) {
    engine::Debug::LogError(fmt::format("[FileData] Delete Error: {} {}", fileName, why));
    return;
  }
  const fs::path path = PathOf(fileName);
  const fs::path backup = fs::path(path) += ".bak";
  const std::array<fs::path, 4> files{path, FileChecksum::SidecarOf(path), backup, FileChecksum::SidecarOf(backup)};
  std::vector<fs::path> targets(files.begin(), files.end());
  std::error_code ec;
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const fs::path& file : files) {
      if (IsTemporaryOf(name, file.filename().string())) targets.push_back(it->path());
    }
  }
  for (const fs::path& target : targets) {
    fs::remove(target, ec);
    if (ec) engine::Debug::LogError(fmt::format("[FileData] Delete Error: {} {}", target.string(), ec.message()));
  }
}

std::optional<std::string> FileData::ReadBytes(const fs::path& path, std::size_t maxBytes, std::string& error) {
  // Opening a named pipe for reading waits for a writer, for ever: look before opening, and open
  // without waiting in case the file was swapped since.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  Descriptor fd(S_ISREG(info.st_mode) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1);
  if (S_ISREG(info.st_mode) && (fd.get() < 0 || ::fstat(fd.get(), &info) != 0)) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    error = fmt::format("file larger than {} bytes", maxBytes);
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

std::optional<std::string> FileData::ReadChecked(const fs::path& path, std::string& error) {
  std::optional<std::string> bytes = ReadBytes(path, engine::NrbfLimits{}.maxBytes, error);
  if (!bytes) return std::nullopt;
  const fs::path sidecar = FileChecksum::SidecarOf(path);
  struct stat info {};
  if (::lstat(sidecar.c_str(), &info) != 0 && errno == ENOENT) return bytes;
  std::string sidecarError;
  const std::optional<std::string> text = ReadBytes(sidecar, FileChecksum::kMaxBytes, sidecarError);
  if (!text) {
    error = fmt::format("its checksum {} cannot be read: {}", sidecar.string(), sidecarError);
    return std::nullopt;
  }
  if (!FileChecksum::Matches(*text, *bytes)) {
    error = fmt::format("does not match its checksum {}", sidecar.string());
    return std::nullopt;
  }
  return bytes;
}
