/*
 * Forwards settings access to PlayerPrefs, where the type of the value or of the fallback picks
 * the int, float or string operation. Keys and text arrive as views and are copied into strings
 * for the store. Write does not call Save, so flushing is a separate step.
 */
#include "framework/GameSettings.hpp"

#include "engine/storage/PlayerPrefs.hpp"

namespace GameSettings {

using engine::PlayerPrefs;

int Read(std::string_view key, int absent) { return PlayerPrefs::GetInt(std::string(key), absent); }
float Read(std::string_view key, float absent) { return PlayerPrefs::GetFloat(std::string(key), absent); }
std::string Read(std::string_view key, std::string_view absent) {
  return PlayerPrefs::GetString(std::string(key), std::string(absent));
}
void Write(std::string_view key, int value) { PlayerPrefs::SetInt(std::string(key), value); }
void Write(std::string_view key, float value) { PlayerPrefs::SetFloat(std::string(key), value); }
void Write(std::string_view key, std::string_view value) { PlayerPrefs::SetString(std::string(key), std::string(value)); }
bool Has(std::string_view key) { return PlayerPrefs::HasKey(std::string(key)); }
void Save() { PlayerPrefs::Save(); }

}  // namespace GameSettings
