#pragma once
// A text resource: the whole content of a file, as it is on disk.
#include <string>

#include "engine/core/Asset.hpp"

namespace engine {

class TextAsset : public Asset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
