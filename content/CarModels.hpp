#pragma once
// The default game's car looks, registered as resources from the default catalogues:
// - per wheel, its model template, material and card picture at "Wheels/<id>";
// - per paint, its card picture at "Paints/<id>";
// - the car paint material at kPaintMaterial;
// - per vehicle, its car template and picture at "Vehicles/<id>": the vehicle package's standard
//   car whose body renderer has its own copy of the paint material (so every car shows its own
//   paint and rust) and which carries the wheel listener (one chosen wheel model under each of its
//   four wheel models) and the paint listener, with the flight auto-balance and the (switched
//   off) centre-of-mass shift.
// Call once per runtime, after the content root is set.
class CarModels {
 public:
  static constexpr const char* kPaintMaterial = "Materials/CarPaint";
  static constexpr const char* kColorProperty = "_Color";
  static constexpr const char* kRustProperty = "_Rust";

  static void Register();
};
