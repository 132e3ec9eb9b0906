#pragma once
// An advisory lock on a data folder for as long as the object lives: one running game per folder, so
// two games never write the same save and settings. The lock is the file system's lock on
// `<folder>/tarmac.lock`, which holds the owner's process id; it goes with the process however that
// ends, so a killed game never leaves the folder locked. The file itself stays.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class FolderLock {
 public:
  // The lock, or none with the reason in `error` (naming the process that holds it, when known).
  static std::optional<FolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  static constexpr const char* kFileName = "tarmac.lock";

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
