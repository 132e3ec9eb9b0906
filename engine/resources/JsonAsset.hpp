#pragma once
// A JSON data asset: its text is the file, parsed on first use. A file that is not valid JSON logs
// one error and reads as a null value.
#include <nlohmann/json.hpp>

#include "engine/resources/TextAsset.hpp"

namespace engine {

class JsonAsset : public TextAsset {
 public:
  using TextAsset::TextAsset;

  const nlohmann::json& json() const;
  bool isValid() const;

 private:
  void Parse() const;

  mutable nlohmann::json value_;
  mutable bool parsed_ = false;
  mutable bool valid_ = false;
};

}  // namespace engine
