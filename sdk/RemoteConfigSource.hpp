#pragma once
// Where the analytics stand-in's remote-configuration values come from: "remote_config.json" in the
// persistent data folder, read at every fetch, and the HTTP endpoint the file may name, asked with a
// GET through the engine's web requests. The file:
//
//   {"values": {"questTimeOut": 60, "adUseNative": true, "FTUE_Level": "city_2"},
//    "endpoint": "http://127.0.0.1:8080/remote"}
//
// The endpoint answers with a JSON object of key to value, which override the file's. A value is
// kept as the real service keeps it, as text: a JSON text as it stands, anything else as its JSON.
// No file is a fetch without remote values; a damaged file, a failed request or an answer that is no
// JSON object fails the fetch with a reason for the log.
#include <functional>
#include <map>
#include <string>

#include "sdk/DueAnswers.hpp"
#include "sdk/RemoteConfigTypes.hpp"

namespace sdk {

struct RemoteFetchResult {
  bool ok = false;
  std::map<std::string, ConfigValue> values;
  std::string error;  // why it failed
};

class RemoteConfigSource {
 public:
  static constexpr const char* kFileName = "remote_config.json";

  // Reads the file now and, when it names an endpoint, asks it (its transfer bounded by
  // `requestTimeoutSeconds`); `done` runs on the main thread once, at a frame start.
  static void Fetch(DueAnswers& answers, int requestTimeoutSeconds, std::function<void(RemoteFetchResult)> done);

  static std::string Path();
};

}  // namespace sdk
