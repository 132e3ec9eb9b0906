#pragma once
// A body paint of the garage: its card picture is the resource at `resoucePath` + "/" + `id`. Its
// `name` is the key that vehicles store for their chosen paint.
#include <string_view>

#include "data/ItemBase.hpp"

class PaintBase : public ItemBase {
 public:
  static constexpr std::string_view kTypeName = "PaintBase";
};
