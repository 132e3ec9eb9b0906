#pragma once
// The game's key-value settings, as static calls. Each runtime has one SettingsStore, opened on first
// use at "<persistent data folder>/settings.sqlite" (Application::persistentDataPath). Values are
// written by Save, and on their own when the application pauses and when it quits (after every
// behaviour's pause or quit handler, so what those handlers set is written too).
#include <string>

namespace engine {

class SettingsStore;

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "settings.sqlite";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // The running runtime's store.
  static SettingsStore& store();
};

}  // namespace engine
