/*
 * Forwards the static calls to one SettingsStore, held by a service of the current runtime. The
 * first call that reaches the service's store() creates it; later calls share it. Setters and
 * deletions change the store's memory, and the pause, quit and explicit Save paths bring those
 * changes to disk.
 */
#include "engine/storage/PlayerPrefs.hpp"

#include <filesystem>
#include <memory>

#include "engine/core/Runtime.hpp"
#include "engine/device/Application.hpp"
#include "engine/storage/SettingsStore.hpp"

namespace engine {

namespace {
// The runtime's store; it writes itself on pause and quit.
class PlayerPrefsService : public RuntimeService {
 public:
  SettingsStore& store() {
    if (!store_)
      store_ = std::make_unique<SettingsStore>(std::filesystem::path(Application::persistentDataPath()) /
                                               PlayerPrefs::kFileName);
    return *store_;
  }
  void OnApplicationPause(bool paused) override {
    // Resuming writes nothing, and a runtime that never used its settings does not create a store
    // just to save it.
    if (paused && store_) store_->Save();
  }
  void OnApplicationQuit() override {
    if (store_) store_->Save();
  }

 private:
  std::unique_ptr<SettingsStore> store_;
};
}  // namespace

// The runtime is looked up on each call, not cached, so a call after a change of runtime reaches
// the new one's store.
SettingsStore& PlayerPrefs::store() { return Runtime::Current().Service<PlayerPrefsService>().store(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return store().GetInt(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return store().GetFloat(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) { store().SetInt(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { store().SetString(key, value); }
bool PlayerPrefs::HasKey(const std::string& key) { return store().HasKey(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
// The store's success flag is not passed on; after a failed write the changes stay pending there
// for the next Save.
void PlayerPrefs::Save() { store().Save(); }

}  // namespace engine
