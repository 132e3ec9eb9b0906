#pragma once
// A key-value settings database: int, float and text values under text keys, held in memory and
// written to one SQLite file in a single transaction by Save. A key holds one kind of value; reading
// it as another kind gives the default. Keys and values reach SQL as bound parameters only.
//
// A file that is not a readable database is moved aside to "<file>.damaged-<n>" (kept for a person
// to look at), logged, and a fresh store starts in its place. A store that cannot be written (a
// read-only folder, a full disk) keeps its values in memory and tries again at the next Save; a
// store that cannot be opened says so once, not at every Save.
// Main thread only; the owner is PlayerPrefs (one store per runtime) or a test.
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;

namespace engine {

class SettingsStore {
 public:
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the changes since the last Save; true when the file holds every value.
  bool Save();
  bool hasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpenResult { Opened, Damaged, Failed };

  void Set(const std::string& key, Value value);
  void OpenOrRecover();
  // Opens the file and reads the rows that memory does not already decide; `reason` says why not.
  OpenResult Open(std::string& reason);
  void Close();
  // Moves the damaged file aside and opens an empty one in its place; false when that fails too.
  bool StartFresh(const std::string& reason);
  void MoveDamagedAside(const std::string& reason);
  void ReportOpenFailure(const std::string& reason);
  bool WriteChanges(std::string& error, bool& damaged);
  bool FileStillADatabase() const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  // Keys set or deleted since the last Save, and whether every stored row must go first.
  std::unordered_set<std::string> dirty_;
  bool cleared_ = false;
  bool openFailureReported_ = false;
};

}  // namespace engine
