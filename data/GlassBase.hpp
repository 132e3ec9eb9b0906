#pragma once
// A window glass: the render material the car's windows take. Only a designer asset: no run-time
// flow reads the glass catalogue.
#include <string_view>

#include "data/ItemBase.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Material.hpp"

class GlassBase : public ItemBase {
 public:
  static constexpr std::string_view kTypeName = "GlassBase";

  engine::Ref<engine::Material> material;
};
