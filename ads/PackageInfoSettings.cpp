/*
 * Turns the "packages" list of the ads settings into PackageInfo records, one for each entry that
 * is an object, and derives the file name of a download from a record's link.
 */
#include "ads/PackageInfoSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

namespace {

// A missing, null or non-text field leaves `out` untouched, so the record keeps that field's
// default.
void ReadText(const nlohmann::json& entry, const char* key, std::string& out) {
  auto it = entry.find(key);
  if (it == entry.end() || it->is_null()) return;
  if (it->is_string()) out = it->get<std::string>();
  else engine::Debug::LogError(std::string("[AdsSettings] packages.") + key + " is not a text --> skipped");
}

}  // namespace

std::string PackageInfo::fileName() const {
  std::string_view link = dowloadUrl;
  // The query goes first, since a '/' or '.' inside it would win the searches from the end below.
  // Name "ads", version "1.2" and link ".../sdk.tar.gz?v=3.0" give "ads_1.2.gz": only the last
  // extension is kept.
  link = link.substr(0, link.find_first_of("?#"));
  const std::size_t slash = link.rfind('/');
  const std::string_view last = slash == std::string_view::npos ? link : link.substr(slash + 1);
  const std::size_t dot = last.rfind('.');
  const std::string_view extension = dot == std::string_view::npos || dot == 0 ? std::string_view() : last.substr(dot);
  return name + "_" + version + std::string(extension);
}

PackageInfoSettings PackageInfoSettings::FromJson(const nlohmann::json& settings) {
  PackageInfoSettings out;
  if (!settings.is_object()) return out;
  auto list = settings.find("packages");
  if (list == settings.end() || list->is_null()) return out;
  if (!list->is_array()) {
    engine::Debug::LogError("[AdsSettings] packages is not a list --> no packages");
    return out;
  }
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_object()) {
      engine::Debug::LogError("[AdsSettings] packages entry is not an object --> skipped");
      continue;
    }
    PackageInfo info;
    ReadText(entry, "name", info.name);
    ReadText(entry, "displayName", info.displayName);
    ReadText(entry, "version", info.version);
    ReadText(entry, "dowloadUrl", info.dowloadUrl);
    // Anything but a boolean leaves isRequest at true.
    if (auto it = entry.find("isRequest"); it != entry.end() && it->is_boolean()) info.isRequest = it->get<bool>();
    out.packages.push_back(std::move(info));
  }
  return out;
}
