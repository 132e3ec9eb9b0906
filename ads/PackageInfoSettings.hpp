#pragma once
// Records of the framework's plug-in packages (the network SDKs and their helpers), kept for the
// editor's package list beside the ads settings: the "packages" list of the asset "AdsSettingsAsset".
// The running game never reads them.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct PackageInfo {
  std::string name;
  std::string displayName;
  std::string version;
  std::string dowloadUrl;
  bool isRequest = true;

  // The file the download is saved as: name, "_", version and the extension of the link's last part
  // (".tgz" of ".../sdk.tgz?x=1"); no extension when the link's last part has none.
  std::string fileName() const;
};

struct PackageInfoSettings {
  std::vector<PackageInfo> packages;

  // Reads the "packages" list of a settings object; entries that are not objects, and fields of the
  // wrong kind, are logged and skipped.
  static PackageInfoSettings FromJson(const nlohmann::json& settings);
};
