#pragma once
// The map lists: data assets under "Datas/Maps", one per kind of play (free roam, career), each
// naming its maps in designer order. The first list found becomes the instance and holds every list;
// the map the player picked last in the showroom is kept for the run.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Prefab;
class Sprite;
}  // namespace engine

class MapDatas : public engine::Asset {
 public:
  enum class Mode : int { Free = 0, Career = 1 };

  struct Map {
    std::string name;
    std::string id;
    engine::Ref<engine::Sprite> thumb;
    engine::Ref<engine::Prefab> prefab;
  };

  static constexpr const char* resourceDataPath = "Datas/Maps";

  Mode mode = Mode::Free;
  std::vector<Map> mapList;
  std::vector<MapDatas*> datas;  // on the instance only: every loaded list

  // The first loaded list, loading the lists when none is loaded yet; none without any list.
  static MapDatas* instance();
  // Loads every list under `resourceDataPath`; without one, logs "Cannot Load Map Data".
  static void LoadDatas();
  // The maps of the first loaded list of `mode`; none without lists or without a match.
  static const std::vector<Map>* GetListMap(Mode mode);

  // The map the player picked last; none before the first pick.
  static const std::optional<Map>& currentMap();
  static void set_currentMap(const Map& map);

  // "Free" or "Career".
  static std::string ModeName(Mode mode);
};
