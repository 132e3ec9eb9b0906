#pragma once
// The default game's map lists under "Datas/Maps": the free-roam maps and the career maps, taken from
// the stage catalogue's levels in designer order.
class MapLists {
 public:
  static constexpr const char* kFree = "Datas/Maps/FreeMaps";
  static constexpr const char* kCareer = "Datas/Maps/CareerMaps";

  // Registers both lists; the level templates must be registered already (each map keeps its own).
  static void Register();
};
