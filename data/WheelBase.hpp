#pragma once
// A wheel model of the garage: its card picture and model template are the resources at
// `resoucePath` + "/" + `id`. Its `name` is the key that vehicles store for their chosen wheel.
#include <string_view>

#include "data/ItemBase.hpp"

class WheelBase : public ItemBase {
 public:
  static constexpr std::string_view kTypeName = "WheelBase";
};
