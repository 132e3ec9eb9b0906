/*
 * Turns a built mesh into bytes and back, and keeps those bytes in files named by a hash of the
 * build input. Key hashes settings and sources; Write stores the output of Serialize under that
 * key's name, and Read hands the file to Deserialize, which gives a mesh only if checksum, format
 * and key fit. Serialize and Deserialize share one field order without field tags, so they must
 * change together, along with kFormat.
 */
#include "engine/nav/NavMeshBake.hpp"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/nav/NavMeshBuilder.hpp"
#include "engine/nav/NavMeshData.hpp"

namespace engine::NavMeshBake {

namespace {

constexpr char kMagic[8] = {'T', 'N', 'A', 'V', 'B', 'A', 'K', 'E'};
// To be raised when the layout or the meaning of a field changes: it is hashed into Key and
// checked by Deserialize, so older files are then neither looked up nor accepted.
constexpr std::uint32_t kFormat = 1;

// 64-bit FNV-1a over raw bytes.
class Fnv1a {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

// Hashed field by field; a setting left out here would let two different builds share one key.
void AddSettings(Fnv1a& hash, const NavMeshBuildSettings& s) {
  hash.Add(s.voxelSize);
  hash.Add(s.cellHeight);
  hash.Add(s.agentRadius);
  hash.Add(s.agentHeight);
  hash.Add(s.agentClimb);
  hash.Add(s.agentSlope);
  hash.Add(s.tileSize);
  hash.Add(s.minRegionArea);
}

class Writer {
 public:
  template <class T>
  void Put(const T& value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // Overload resolution prefers this to the template for a Vector3, so just the three floats are
  // written, whatever the struct's size.
  void Put(Vector3 v) {
    Put(v.x);
    Put(v.y);
    Put(v.z);
  }
  void PutBytes(const void* data, std::size_t size) { bytes_.append(static_cast<const char*>(data), size); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads fields in order; once a read runs past the end every later read fails too.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <class T>
  bool Get(T& value) {
    // at_ does not pass the size, so the subtraction cannot wrap round below zero.
    if (!ok_ || bytes_.size() - at_ < sizeof value) return ok_ = false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool Get(Vector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
  const char* Take(std::size_t size) {
    if (!ok_ || bytes_.size() - at_ < size) {
      ok_ = false;
      return nullptr;
    }
    const char* at = bytes_.data() + at_;
    at_ += size;
    return at;
  }
  bool atEnd() const { return ok_ && at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::uint64_t Checksum(std::string_view bytes) {
  Fnv1a hash;
  hash.Add(bytes.data(), bytes.size());
  return hash.value();
}

struct DetourMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};

}  // namespace

std::uint64_t Key(const NavMeshBuildSettings& settings, const std::vector<NavMeshBuildSource>& sources) {
  Fnv1a hash;
  hash.Add(kFormat);
  AddSettings(hash, settings);
  // Counts go in before contents, so the same numbers split differently are different input:
  // sources of 3 and 6 vertices are not hashed like sources of 6 and 3.
  hash.Add(sources.size());
  for (const NavMeshBuildSource& source : sources) {
    hash.Add(source.area);
    hash.Add(source.vertices.size());
    // -0 and 0 are one point: a transform may give either.
    for (Vector3 v : source.vertices)
      for (float f : {v.x, v.y, v.z}) hash.Add(f == 0.0f ? 0.0f : f);
    hash.Add(source.triangles.size());
    hash.Add(source.triangles.data(), source.triangles.size() * sizeof(int));
  }
  return hash.value();
}

std::string FileName(std::uint64_t key) {
  // 16 digits, 8 characters of suffix and the terminator take 25 of the 32 bytes; key 255 gives
  // 00000000000000ff.navmesh.
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return name;
}

std::string Serialize(const NavMeshData& data, std::uint64_t key) {
  const dtNavMesh& mesh = *data.detourMesh();
  Writer out;
  out.PutBytes(kMagic, sizeof kMagic);
  out.Put(kFormat);
  out.Put(key);
  const NavMeshBuildSettings& s = data.settings();
  for (float f : {s.voxelSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope}) out.Put(f);
  out.Put(s.tileSize);
  out.Put(s.minRegionArea);
  out.Put(data.geometryMin());
  out.Put(data.geometryMax());
  out.Put(*mesh.getParams());
  // The count precedes the tiles, so the test here must select the same tiles as the loop below,
  // or Deserialize would misread what follows.
  std::uint32_t tiles = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i)
    if (const dtMeshTile* tile = mesh.getTile(i); tile->header && tile->dataSize > 0) ++tiles;
  out.Put(tiles);
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (!tile->header || tile->dataSize <= 0) continue;
    out.Put(static_cast<std::uint32_t>(mesh.getTileRef(tile)));
    out.Put(static_cast<std::uint32_t>(tile->dataSize));
    out.PutBytes(tile->data, static_cast<std::size_t>(tile->dataSize));
  }
  // Computed before it is appended, so the checksum covers the bytes that precede it.
  out.Put(Checksum(out.bytes()));
  return std::move(out.bytes());
}

std::unique_ptr<NavMeshData> Deserialize(const std::string& bytes, std::uint64_t key) {
  std::uint64_t checksum = 0;
  if (bytes.size() < sizeof checksum) return nullptr;
  // The last 8 bytes are the checksum: of 100 bytes, 92 are body. It is compared before the fields
  // are read, so counts and sizes from a damaged file are not acted on.
  const std::string_view body(bytes.data(), bytes.size() - sizeof checksum);
  std::memcpy(&checksum, bytes.data() + body.size(), sizeof checksum);
  if (checksum != Checksum(body)) return nullptr;

  Reader in(body);
  const char* magic = in.Take(sizeof kMagic);
  std::uint32_t format = 0;
  std::uint64_t storedKey = 0;
  if (!magic || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || !in.Get(format) || format != kFormat ||
      !in.Get(storedKey) || storedKey != key)
    return nullptr;
  NavMeshBuildSettings s;
  Vector3 geometryMin, geometryMax;
  dtNavMeshParams params{};
  std::uint32_t tiles = 0;
  if (!(in.Get(s.voxelSize) && in.Get(s.cellHeight) && in.Get(s.agentRadius) && in.Get(s.agentHeight) &&
        in.Get(s.agentClimb) && in.Get(s.agentSlope) && in.Get(s.tileSize) && in.Get(s.minRegionArea) &&
        in.Get(geometryMin) && in.Get(geometryMax) && in.Get(params) && in.Get(tiles)))
    return nullptr;

  std::unique_ptr<dtNavMesh, DetourMeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) return nullptr;
  for (std::uint32_t i = 0; i < tiles; ++i) {
    std::uint32_t ref = 0, size = 0;
    if (!in.Get(ref) || !in.Get(size) || size == 0) return nullptr;
    const char* tileBytes = in.Take(size);
    if (!tileBytes) return nullptr;
    // Detour releases tile data with dtFree, so the bytes need a copy from dtAlloc. On success
    // addTile hands that copy to the mesh; on failure it is still ours to free.
    auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::memcpy(copy, tileBytes, size);
    if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(size), DT_TILE_FREE_DATA, ref, nullptr))) {
      dtFree(copy);
      return nullptr;
    }
  }
  if (!in.atEnd()) return nullptr;
  // Up to here the unique_ptr frees the mesh and its tiles on an early return; release passes the
  // ownership on to Adopt.
  return NavMeshData::Adopt(mesh.release(), s, geometryMin, geometryMax);
}

bool Write(const NavMeshData& mesh, std::uint64_t key, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An error here is not reported on its own: the file then fails to open, and the flush check
  // below catches it.
  fs::create_directories(folder, ec);
  const fs::path target = folder / FileName(key);
  const fs::path temporary = fs::path(target).concat(".tmp");
  {
    const std::string bytes = Serialize(mesh, key);
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      Debug::LogError("NavMesh bake: cannot write " + temporary.string());
      fs::remove(temporary, ec);
      return false;
    }
  }
  // The inner block has closed the file by now, which Windows needs for a rename. An existing bake
  // of that name is replaced.
  fs::rename(temporary, target, ec);
  if (ec) {
    Debug::LogError("NavMesh bake: cannot write " + target.string() + ": " + ec.message());
    fs::remove(temporary, ec);
    return false;
  }
  return true;
}

std::unique_ptr<NavMeshData> Read(const std::filesystem::path& folder, std::uint64_t key) {
  const std::filesystem::path file = folder / FileName(key);
  std::ifstream in(file, std::ios::binary);
  // A missing file just means that nothing was baked for this key, hence no log. An empty file
  // does reach Deserialize and is reported as damaged.
  if (!in) return nullptr;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::unique_ptr<NavMeshData> mesh = Deserialize(bytes.str(), key);
  if (!mesh) Debug::LogWarning("NavMesh bake " + file.string() + " is damaged; the mesh is built instead");
  return mesh;
}

}  // namespace engine::NavMeshBake
