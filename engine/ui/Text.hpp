#pragma once
// A plain text label.
#include "engine/ui/TextBase.hpp"

namespace engine::ui {

class Text : public TextBase {
 public:
  bool supportRichText = true;
};

}  // namespace engine::ui
