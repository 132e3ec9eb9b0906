#pragma once
// Writes the analytics stand-in's remote_config.json into the test's data folder.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/RemoteConfigSource.hpp"

namespace tarmac::test {

inline void WriteRemoteConfigText(const std::string& text) { std::ofstream(sdk::RemoteConfigSource::Path()) << text; }

// {"values": values} plus the endpoint when one is given.
inline void WriteRemoteConfig(const nlohmann::json& values, const std::string& endpoint = {}) {
  nlohmann::json file{{"values", values}};
  if (!endpoint.empty()) file["endpoint"] = endpoint;
  WriteRemoteConfigText(file.dump());
}

}  // namespace tarmac::test
