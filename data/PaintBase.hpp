#pragma once
// A body paint of the garage: its `color`, and its card picture at `resoucePath` + "/" + `id`. Its
// `name` is the key that vehicles store for their chosen paint.
#include <string_view>

#include "data/ItemBase.hpp"
#include "engine/math/Color.hpp"

class PaintBase : public ItemBase {
 public:
  static constexpr std::string_view kTypeName = "PaintBase";

  engine::Color color;

  static void DesignMembers(auto& self, auto& v) {
    v("color", self.color);
    ItemBase::DesignMembers(self, v);
  }
};
