/*
 * Writes one time-stamped JSON line per call to a file in the persistent data folder, opening it
 * afresh each time.
 */
#include "sdk/JsonJournal.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/device/Application.hpp"

namespace sdk {

std::string JsonJournal::path() const {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / fileName_).string();
}

void JsonJournal::Append(const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line;
  // Rounded to milliseconds: 12.34567 becomes 12.346.
  line["time"] = std::round(engine::Runtime::Current().time().realtimeSinceStartup * 1000.0) / 1000.0;
  for (const auto& [key, value] : fields.items()) line[key] = value;
  std::ofstream out(path(), std::ios::app);
  // Invalid UTF-8 is replaced; the default handler would throw.
  out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Flushing first lets the check below see a failed write.
  out.flush();
  if (!out && !failed_) {
    failed_ = true;
    engine::Debug::LogWarning("journal could not be written: " + path());
  }
}

}  // namespace sdk
