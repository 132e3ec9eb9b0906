#include "data/FileData.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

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

// Keeps the current file as the backup: a second name for the same bytes where the file system
// allows it, else the file moves (a load then finds the backup until the new file is in place).
void KeepBackup(const fs::path& path, const fs::path& backup) {
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) ThrowErrno("cannot replace", backup);
  if (::link(path.c_str(), backup.c_str()) == 0) return;
  if (::rename(path.c_str(), backup.c_str()) != 0) ThrowErrno("cannot keep", backup);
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
  fs::path temporary = path;
  temporary += ".tmp";
  fs::path backup = path;
  backup += ".bak";
  try {
    WriteDurably(temporary, bytes);
    const bool existed = fs::exists(path);
    if (existed) KeepBackup(path, backup);
    if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowErrno("cannot replace", path);
    SyncFolder(path.parent_path());
    if (debugLog) {
      if (existed) {
        engine::Debug::Log(fmt::format("[FileData] Save Done: {} {}\n{}", fileName, LocalDateTime(), path.string()));
      } else {
        engine::Debug::Log(fmt::format("[FileData] Save Done: {}\n{}", fileName, path.string()));
      }
    }
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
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
      if (const auto bytes = ReadBytes(*candidate, engine::NrbfLimits{}.maxBytes, error)) {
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
  for (const char* suffix : {"", ".bak", ".tmp"}) {
    fs::path target = path;
    target += suffix;
    std::error_code ec;
    fs::remove(target, ec);
    if (ec) engine::Debug::LogError(fmt::format("[FileData] Delete Error: {} {}", target.string(), ec.message()));
  }
}

std::optional<std::string> FileData::ReadBytes(const fs::path& path, std::size_t maxBytes, std::string& error) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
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
