#pragma once
// A readable JSON view of an NrbfGraph, from its root: a class object becomes an object with
// "$class" and its members under their stored names in stored order, arrays become arrays (runs of nulls spread out),
// primitives become numbers, booleans or texts ("NaN", "Infinity" and "-Infinity" for floats that
// JSON cannot hold; Char and Decimal as text). Throws NrbfError for objects nested more than
// kMaxDepth levels below the root.
#include <nlohmann/json.hpp>

#include "engine/serialization/NrbfGraph.hpp"

namespace engine {

class NrbfJson {
 public:
  static constexpr int kMaxDepth = 512;
  static nlohmann::ordered_json ToJson(const NrbfGraph& graph);
};

}  // namespace engine
