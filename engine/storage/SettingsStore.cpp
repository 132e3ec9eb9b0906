#include "engine/storage/SettingsStore.hpp"

#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/math/Saturate.hpp"

namespace engine {

namespace {
namespace fs = std::filesystem;

// The kind column: which alternative of the value a row holds (the index in the value variant).
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// `PRAGMA quick_check` answers "ok" or one row per problem found.
int QuickCheck(sqlite3* db, std::string& answer) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.ok()) return sqlite3_errcode(db);
  const int rc = sqlite3_step(check.get());
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    answer = text ? text : "";
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
}
}  // namespace

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { OpenOrRecover(); }

SettingsStore::~SettingsStore() { Close(); }

// ---- values ----

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void SettingsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void SettingsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SettingsStore::Set(const std::string& key, Value value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (!added) {
    // Unchanged values need no write; NaN never equals itself and is simply written again.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  dirty_.insert(key);
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.contains(key); }

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_.insert(key);
}

void SettingsStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

// ---- the file ----

void SettingsStore::OpenOrRecover() {
  std::string reason;
  const OpenResult result = Open(reason);
  if (result == OpenResult::Damaged) {
    StartFresh(reason);
  } else if (result == OpenResult::Failed) {
    Close();
    ReportOpenFailure(reason);
  } else {
    openFailureReported_ = false;
  }
}

void SettingsStore::ReportOpenFailure(const std::string& reason) {
  // Every Save tries again; the fault is told once until the store opens.
  if (openFailureReported_) return;
  openFailureReported_ = true;
  Debug::LogError("Cannot open the settings store " + file_.string() + ": " + reason + "; its values are kept in memory");
}

bool SettingsStore::StartFresh(const std::string& reason) {
  Close();
  MoveDamagedAside(reason);
  std::string error;
  if (Open(error) != OpenResult::Opened) {
    Close();
    ReportOpenFailure(error);
    return false;
  }
  openFailureReported_ = false;
  // The fresh file holds nothing yet: every value in memory, including any read before the damage
  // showed, goes in at the next write.
  cleared_ = false;
  dirty_.clear();
  for (const auto& [key, value] : values_) dirty_.insert(key);
  return true;
}

SettingsStore::OpenResult SettingsStore::Open(std::string& reason) {
  const auto fail = [&](int rc) {
    reason = ErrorText(db_);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  };
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, 2000);

  std::string answer;
  if ((rc = QuickCheck(db_, answer)) != SQLITE_OK) return fail(rc);
  if (answer != "ok") {
    reason = answer;
    return OpenResult::Damaged;
  }
  rc = Exec(db_, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
  if (rc != SQLITE_OK) return fail(rc);

  Statement rows(db_, "SELECT key, kind, value FROM settings");
  if (!rows.ok()) {
    // A table of another layout under our name: this is not a settings store.
    rc = sqlite3_errcode(db_);
    reason = ErrorText(db_);
    return (rc & 0xff) == SQLITE_ERROR || IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
  }
  sqlite3_stmt* s = rows.get();
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!keyText) continue;
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    // Values changed or deleted in memory before the file could be opened stay as they are.
    if (cleared_ || dirty_.contains(key)) continue;
    const int type = sqlite3_column_type(s, 2);
    std::optional<Value> value;
    switch (sqlite3_column_int(s, 1)) {
      case kInt:
        if (type == SQLITE_INTEGER) {
          if (const std::optional<std::int32_t> v = CheckedInt32(sqlite3_column_int64(s, 2))) value = *v;
        }
        break;
      case kFloat:
        // SQLite keeps NaN as NULL.
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) value = static_cast<float>(sqlite3_column_double(s, 2));
        if (type == SQLITE_NULL) value = std::numeric_limits<float>::quiet_NaN();
        break;
      case kText:
        if (type == SQLITE_TEXT)
          value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                              static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        break;
      default: break;
    }
    if (value)
      values_.try_emplace(std::move(key), std::move(*value));
    else
      Debug::LogWarning("The settings store " + file_.string() + " has an unreadable value under '" + key +
                        "'; it reads as the default");
  }
  if (rc != SQLITE_DONE) return fail(rc);
  // Once the file is known to be ours: a write-ahead log synced at checkpoints, so a Save is one
  // append rather than three syncs of a rollback journal. A crash of the game loses nothing saved;
  // a power cut can lose the last saves, never the file.
  if ((rc = Exec(db_, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc);
  if ((rc = Exec(db_, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
  return OpenResult::Opened;
}

bool SettingsStore::FileStillADatabase() const {
  // With the log, a write does not read the file's first page again, so a file replaced under the
  // open store would go unnoticed until the log is folded into it.
  static constexpr char kHeader[] = "SQLite format 3";
  char header[sizeof kHeader] = {};
  std::ifstream in(file_, std::ios::binary);
  return in.read(header, sizeof header) && std::memcmp(header, kHeader, sizeof kHeader) == 0;
}

void SettingsStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SettingsStore::MoveDamagedAside(const std::string& reason) {
  const std::string base = file_.string();
  std::string target;
  std::error_code ec;
  for (int n = 1;; ++n) {
    target = base + ".damaged-" + std::to_string(n);
    if (!fs::exists(target, ec) && !fs::exists(target + "-journal", ec)) break;
  }
  fs::rename(file_, target, ec);
  if (ec) {
    Debug::LogError("The settings store " + base + " is damaged (" + reason + ") and cannot be moved aside: " +
                    ec.message());
    return;
  }
  // A journal beside the file belongs to it; it goes along so it is never applied to the fresh store.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(base + suffix, ignored)) fs::rename(base + suffix, target + suffix, ignored);
  }
  Debug::LogError("The settings store " + base + " is damaged (" + reason + "); it is kept as " + target +
                  " and a fresh store starts");
}

bool SettingsStore::Save() {
  if (!hasUnsavedChanges()) return true;
  if (!db_) OpenOrRecover();
  if (!db_) return false;
  std::string error;
  bool damaged = false;
  bool written = false;
  if (!FileStillADatabase()) {
    error = "the file is no longer a database";
    damaged = true;
  } else {
    written = WriteChanges(error, damaged);
  }
  if (!written && damaged && StartFresh(error)) written = WriteChanges(error, damaged);
  if (!written) {
    Debug::LogError("Cannot save the settings store " + file_.string() + ": " + error);
    return false;
  }
  dirty_.clear();
  cleared_ = false;
  return true;
}

bool SettingsStore::WriteChanges(std::string& error, bool& damaged) {
  static_assert(std::is_same_v<std::variant_alternative_t<kInt, Value>, int> &&
                std::is_same_v<std::variant_alternative_t<kFloat, Value>, float> &&
                std::is_same_v<std::variant_alternative_t<kText, Value>, std::string>);
  const auto fail = [&](int rc) {
    error = ErrorText(db_);
    damaged = IsDamage(rc);
    Exec(db_, "ROLLBACK");
    return false;
  };
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) {
    error = ErrorText(db_);
    damaged = IsDamage(rc);
    return false;
  }
  if (cleared_ && (rc = Exec(db_, "DELETE FROM settings")) != SQLITE_OK) return fail(rc);

  Statement upsert(db_, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
  if (!upsert.ok()) return fail(sqlite3_errcode(db_));
  Statement remove(db_, "DELETE FROM settings WHERE key = ?1");
  if (!remove.ok()) return fail(sqlite3_errcode(db_));

  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    sqlite3_stmt* s = it == values_.end() ? remove.get() : upsert.get();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != values_.end()) {
      const Value& value = it->second;
      sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
      if (const int* i = std::get_if<int>(&value))
        sqlite3_bind_int(s, 3, *i);
      else if (const float* f = std::get_if<float>(&value))
        sqlite3_bind_double(s, 3, static_cast<double>(*f));
      else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
    }
    if ((rc = sqlite3_step(s)) != SQLITE_DONE) return fail(rc);
  }
  if ((rc = Exec(db_, "COMMIT")) != SQLITE_OK) return fail(rc);
  return true;
}

}  // namespace engine
