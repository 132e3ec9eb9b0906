/*
 * Reads the layout's "props" object into typed lists, with one LayoutEntries call per kind and a
 * lambda that builds one entry from its reader. A missing object gives empty lists without a
 * report, while one of the wrong type is reported and also gives empty lists.
 */
#include "content/city/CityProps.hpp"

namespace {
constexpr std::string_view kWhat = "City";
}

CityProps CityProps::Read(const nlohmann::json& root, const std::string& path) {
  CityProps props;
  const auto it = root.find("props");
  if (it == root.end()) return props;
  if (!it->is_object()) {
    LayoutReader(root, "", kWhat, path).Fault("props", "an object");
    return props;
  }
  const nlohmann::json& block = *it;
  props.barrels = LayoutEntries<Barrel>(block, "barrels", kWhat, path, [](LayoutReader& r) {
    // The values match Barrel's members by position alone, so the reads must keep the order of the
    // struct.
    return Barrel{r.Point("position"), r.Extent("size"), r.Number("force"), r.Size("radius"), r.Number("delay", 0.0f)};
  });
  props.breakables = LayoutEntries<Breakable>(block, "breakables", kWhat, path, [](LayoutReader& r) {
    Breakable b;
    b.pose = r.Pose();
    b.columns = r.Whole("columns");
    b.rows = r.Whole("rows");
    // With a count of 0 the builder would make no pieces and an intact box of no width or height.
    if (b.columns < 1 || b.rows < 1) r.Fault("columns", "at least one column and one row");
    b.pieceSize = r.Extent("pieceSize");
    // Passing the member as its own default keeps the defaults in the struct: an entry without a
    // force stays at 5.
    b.force = r.Number("force", b.force);
    b.radius = r.Number("radius", b.radius);
    b.mass = r.Number("mass", b.mass);
    b.autoHide = r.Number("autoHide", b.autoHide);
    b.extraPosForce = r.Point("extraPosForce", engine::Vector3::zero());
    return b;
  });
  props.cones = LayoutEntries<Cone>(block, "cones", kWhat, path, [](LayoutReader& r) {
    // The 75 repeats Cone's own default, which is not used when every member is given here; change
    // both together.
    return Cone{r.Point("position"), r.Extent("size"), r.Extent("wake"), r.Number("mass", 75.0f)};
  });
  props.fences = LayoutEntries<Fence>(block, "fences", kWhat, path, [](LayoutReader& r) {
    Fence f;
    f.pose = r.Pose();
    f.posts = r.Whole("posts");
    if (f.posts < 1) r.Fault("posts", "at least one post");
    f.postSize = r.Extent("postSize");
    f.spacing = r.Size("spacing");
    f.wake = r.Extent("wake");
    f.mass = r.Number("mass", f.mass);
    return f;
  });
  props.spawners = LayoutEntries<Spawner>(block, "spawners", kWhat, path, [](LayoutReader& r) {
    Spawner s;
    s.position = r.Point("position");
    const std::string mode = r.Text("mode", "Loop");
    // The mode already starts as Loop, so only KeepAlive needs assigning.
    if (mode == "KeepAlive")
      s.mode = ObjectSpawner::SpawnMode::KeepAlive;
    else if (mode != "Loop")
      r.Fault("mode", "\"Loop\" or \"KeepAlive\"");
    s.delayLoopSpawn = r.Number("delayLoopSpawn", s.delayLoopSpawn);
    s.delayObjectDestroy = r.Number("delayObjectDestroy", s.delayObjectDestroy);
    s.delayAliveSpawn = r.Number("delayAliveSpawn", s.delayAliveSpawn);
    return s;
  });
  props.platforms = LayoutEntries<Platform>(block, "platforms", kWhat, path, [](LayoutReader& r) {
    return Platform{r.Point("start"), r.Point("end"), r.Extent("size"), r.Number("moveTimeScale", 1.0f)};
  });
  return props;
}
