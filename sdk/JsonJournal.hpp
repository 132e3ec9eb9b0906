#pragma once
// An append-only file of JSON lines in the persistent data folder, where a stand-in writes what it
// would have sent so a person can read it. Each line is one object whose first member, "time", is
// the real seconds since the start of the run. A write that fails is warned about once.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sdk {

class JsonJournal {
 public:
  explicit JsonJournal(std::string fileName) : fileName_(std::move(fileName)) {}

  std::string path() const;
  // Appends `fields` (an object) after the time stamp, as one line.
  void Append(const nlohmann::ordered_json& fields);

 private:
  std::string fileName_;
  bool failed_ = false;
};

}  // namespace sdk
