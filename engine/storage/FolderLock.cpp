/*
 * Opens or creates the lock file, takes a non-blocking exclusive flock on it, and hands the caller
 * an object whose open descriptor is the lock. The lock is taken before the process id is written,
 * so a refused attempt can still read the holder's id for its message. Moves pass the descriptor
 * on and leave -1 behind, so it is closed once.
 */
#include "engine/storage/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// The process id written in the lock file by its holder; empty when there is none yet.
std::string Holder(int fd) {
  char buffer[32] = {};
  const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return {};
  std::string_view text(buffer, static_cast<std::size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
  return text.find_first_not_of("0123456789") == std::string_view::npos ? std::string(text) : std::string();
}

}  // namespace

std::optional<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  const std::filesystem::path file = folder / kFileName;
  // A flock belongs to the open file, so without O_CLOEXEC a program started by exec could keep
  // the folder locked.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // From here the object owns the descriptor, and the failure returns below close it.
  FolderLock lock(fd);
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    if (errno == EWOULDBLOCK) {
      const std::string holder = Holder(fd);
      error = "it is in use by another game" + (holder.empty() ? std::string() : " (process " + holder + ")");
    } else {
      error = "cannot lock " + file.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
  }
  // The process id only helps the message of a second game; a lock without it still holds.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Truncating first removes a longer old id: "99\n" written over "12345\n" would leave
  // "99\n45\n", which Holder rejects.
  [[maybe_unused]] const bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) > 0;
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
