#pragma once
// Reads and writes the settings store by the keys of SettingsKeys, with the store's operation of the
// key's kind, so a key is never read as another kind than it is written.
#include <string>
#include <string_view>

#include "framework/SettingsKeys.hpp"

namespace GameSettings {

int Read(std::string_view key, int absent);
float Read(std::string_view key, float absent);
std::string Read(std::string_view key, std::string_view absent);
void Write(std::string_view key, int value);
void Write(std::string_view key, float value);
void Write(std::string_view key, std::string_view value);
bool Has(std::string_view key);
// Writes the store to disk now.
void Save();

template <class T, class Name>
auto Get(const SettingKey<T, Name>& key) {
  return Read(key.name, key.absent);
}

template <class T, class Name>
auto Get(const OwnedSettingKey<T, Name>& key, T absent) {
  return Read(key.name, absent);
}

template <class T, class Name, class V>
void Set(const SettingKey<T, Name>& key, const V& value) {
  Write(key.name, static_cast<T>(value));
}

template <class T, class Name, class V>
void Set(const OwnedSettingKey<T, Name>& key, const V& value) {
  Write(key.name, static_cast<T>(value));
}

}  // namespace GameSettings
