#pragma once
// A navigation mesh baked ahead of time: a file with the Detour tiles of a built mesh and the key of
// what it was built from. A surface whose sources give the same key reads the tiles instead of
// voxelising the scene again, which is most of a large scene's load. The key covers the build
// settings and every source's area, points and triangles in order, so a scene whose geometry moved
// by one bit finds no bake and builds as before. Files are named by their key, so one folder holds
// the bakes of several scenes.
//
// The tiles are stored as Detour holds them (this machine's byte order) with their tile references,
// so a read mesh hands out the same polygon references as the mesh that was baked. A checksum over
// the whole file guards against a damaged bake.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuildSettings.hpp"

namespace engine {

class NavMeshData;
struct NavMeshBuildSource;

namespace NavMeshBake {

std::uint64_t Key(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources);
// "<key in 16 hex digits>.navmesh"
std::string FileName(std::uint64_t key);

std::string Serialize(const NavMeshData& mesh, std::uint64_t key);
// None when the bytes are not a whole bake of this key (damaged, cut short, another key or format).
std::unique_ptr<NavMeshData> Deserialize(const std::string& bytes, std::uint64_t key);

// Writes the bake of `key` into the folder (made if missing) through a temporary file, so a reader
// never sees half a bake. False, with an error logged, when it cannot be written.
bool Write(const NavMeshData& mesh, std::uint64_t key, const std::filesystem::path& folder);
// The bake of `key` in the folder; none when there is no such file. A file that does not read back
// as a bake is logged and ignored.
std::unique_ptr<NavMeshData> Read(const std::filesystem::path& folder, std::uint64_t key);

}  // namespace NavMeshBake

}  // namespace engine
