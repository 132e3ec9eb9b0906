#pragma once
// How a nav mesh is voxelised and which agent it is carved for.
//
// The defaults suit city streets driven by cars whose steering agents have a radius of 1 m:
//   voxelSize 0.5 m   - 1 km x 1 km is 2000 x 2000 cells; a 1 m clearance is two cells
//   cellHeight 0.1 m  - vertical resolution: the mesh lies up to 0.1 m above the geometry
//                       (Recast's span height limit makes 819 m the tallest scene)
//   agentRadius 1 m   - walls and obstacles keep this clearance
//   agentHeight 2 m   - spans with less headroom (under low bridges, inside props) are dropped
//   agentClimb 0.5 m  - steps up to this height (kerbs) still connect
//   agentSlope 45 deg - steeper faces are not walkable. Recast also drops a cell whose neighbours
//                       differ in height by more than agentClimb, which on a ramp limits the slope to
//                       atan(agentClimb / (2 voxelSize)): about 26 deg with these values. Scenes with
//                       steeper drivable ramps lower voxelSize or raise agentClimb.
//   tileSize 128      - cells per tile side: 64 m tiles, so a 1 km city is 16 x 16 tiles
//   minRegionArea 2 m2 - smaller islands are dropped
// Region and polygon settings follow the usual Recast values (regions under 20 x 20 cells merge into
// their neighbours, 12 m edges, 1.3 cell simplification error, 6 vertices per polygon, detail
// samples every 6 cells with 1 cell height error).
namespace engine {

struct NavMeshBuildSettings {
  float voxelSize = 0.5f;     // metres, horizontal cell size
  float cellHeight = 0.1f;    // metres
  float agentRadius = 1.0f;   // metres
  float agentHeight = 2.0f;   // metres
  float agentClimb = 0.5f;    // metres
  float agentSlope = 45.0f;   // degrees
  int tileSize = 128;         // cells per tile side
  float minRegionArea = 2.0f; // square metres
};

}  // namespace engine
