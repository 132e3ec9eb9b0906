/*
 * Resolves resource paths to assets from two sources: those registered in memory and JSON files
 * read from disk on demand. Public calls first normalise the path, then go to the current
 * runtime's registry, which owns both kinds and hands out raw pointers. A single lookup tries
 * registered assets before the file, while a folder lookup merges both and sorts by path. Changing
 * the root drops the file cache but keeps the old assets alive.
 */
#include "engine/resources/Resources.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/resources/JsonAsset.hpp"

namespace engine {

namespace {

std::filesystem::path DefaultRoot() {
#ifdef TARMAC_CONTENT_DIR
  return TARMAC_CONTENT_DIR;
#else
  return "content";
#endif
}

// A resource path names something under the root: relative, '/' between non-empty parts, no "." or
// ".." part, no backslash, colon or NUL. Paths come from data (ids in saves and remote values), so
// anything else is refused rather than resolved. A folder may end with one '/'.
bool Normalise(std::string& path, bool folder) {
  // "Vehicles/" becomes "Vehicles", while "Vehicles//" still ends in a slash and fails below on
  // its empty part.
  if (folder && !path.empty() && path.back() == '/') path.pop_back();
  // The empty path means the root itself, which is a folder but never a single asset.
  if (path.empty()) return folder;
  // The explicit length 3 keeps the NUL in the search set; a plain C string would end before it.
  if (path.front() == '/' || path.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
  size_t start = 0;
  // `<=` gives a trailing slash one more round: for "a/" the second part starts at 2, the size, is
  // empty and is refused.
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view part(path.data() + start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

// Returns false so that Add can log and fail in one statement.
bool Refuse(const std::string& path) {
  Debug::LogWarning("Resources: refused the path '" + path + "'");
  return false;
}

std::string LastPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool InFolder(const std::string& path, const std::string& folder) {
  // The character after the prefix must be '/', so folder "Cars" holds "Cars/a" but not
  // "Carsets/a".
  return folder.empty() || path == folder ||
         (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

class ResourceRegistry : public RuntimeService {
 public:
  static ResourceRegistry& Current() { return Runtime::Current().Service<ResourceRegistry>(); }

  std::filesystem::path root = DefaultRoot();
  // A list per path, in order of registration; Find takes the first one of the right kind.
  std::map<std::string, std::vector<std::unique_ptr<Asset>>> registered;

  // The JSON file at a resource path, read on first use; none when there is no such file.
  JsonAsset* File(const std::string& path) {
    if (auto it = files_.find(path); it != files_.end()) return it->second.get();
    const std::filesystem::path file = root / (path + ".json");
    // The error_code overload makes a file system error read as a missing file instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it still loads, as empty text. A
    // failed read isn't cached, and the next load tries again.
    if (!in || in.bad()) {
      Debug::LogError("Resources: can't read " + file.string());
      return nullptr;
    }
    auto asset = std::make_unique<JsonAsset>(text.str());
    asset->set_name(LastPart(path));
    // Taken before the move; the asset stays at the same address when the map takes ownership.
    JsonAsset* raw = asset.get();
    files_.emplace(path, std::move(asset));
    return raw;
  }

  // Resource paths of the JSON files in a folder and below, or of the file the folder names.
  std::vector<std::string> FilePaths(const std::string& folder) const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_regular_file(root / (folder + ".json"), ec)) out.push_back(folder);
    const std::filesystem::path dir = folder.empty() ? root : root / folder;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    // An iteration error ends the loop and is logged, and the paths gathered so far are still
    // returned.
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
      // Relative to the root, not to `dir`, so the result is a full resource path that File
      // accepts: <root>/Cars/a.json gives "Cars/a".
      std::filesystem::path rel = it->path().lexically_relative(root);
      rel.replace_extension();
      out.push_back(rel.generic_string());
    }
    if (ec) Debug::LogError("Resources: can't list " + dir.string() + ": " + ec.message());
    std::sort(out.begin(), out.end());
    return out;
  }

  void SetRoot(std::filesystem::path next) {
    // Assets already handed out stay valid; later loads read the new folder.
    for (auto& [path, asset] : files_) retired_.push_back(std::move(asset));
    files_.clear();
    root = std::move(next);
  }

 private:
  std::map<std::string, std::unique_ptr<JsonAsset>> files_;
  // Holds assets cached under earlier roots, because callers may still have pointers to them.
  std::vector<std::unique_ptr<JsonAsset>> retired_;
};

}  // namespace

Asset* Resources::Find(const std::string& path, KindTest isKind) {
  // Normalise edits its argument, so it works on a copy and the warning shows the path as given.
  std::string p = path;
  if (!Normalise(p, false)) {
    Refuse(path);
    return nullptr;
  }
  ResourceRegistry& reg = ResourceRegistry::Current();
  if (auto it = reg.registered.find(p); it != reg.registered.end())
    for (const auto& asset : it->second)
      if (isKind(asset.get())) return asset.get();
  // The disk is tried only when no registered asset at this path has the right kind.
  JsonAsset* file = reg.File(p);
  return file && isKind(file) ? file : nullptr;
}

std::vector<Asset*> Resources::FindAll(const std::string& folder, KindTest isKind) {
  std::string f = folder;
  if (!Normalise(f, true)) {
    Refuse(folder);
    return {};
  }
  ResourceRegistry& reg = ResourceRegistry::Current();
  std::vector<std::pair<std::string, Asset*>> found;
  for (const auto& [path, assets] : reg.registered)
    if (InFolder(path, f))
      for (const auto& asset : assets)
        if (isKind(asset.get())) found.emplace_back(path, asset.get());
  // The kind test needs an object, so this loads every listed JSON file, even when the caller
  // wants another kind.
  for (const std::string& path : reg.FilePaths(f))
    if (JsonAsset* file = reg.File(path); file && isKind(file)) found.emplace_back(path, file);
  // Stable, so assets that share a path stay in registration order, with the JSON file last.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Asset*> out;
  out.reserve(found.size());
  for (const auto& [path, asset] : found) out.push_back(asset);
  return out;
}

bool Resources::Add(const std::string& path, std::unique_ptr<Asset> asset) {
  std::string p = path;
  if (!asset) return false;
  if (!Normalise(p, false)) return Refuse(path);
  if (asset->name().empty()) asset->set_name(LastPart(p));
  // Adds to the path's list and replaces nothing: a second asset of the same exact type is reached
  // through FindAll, not Find.
  ResourceRegistry::Current().registered[p].push_back(std::move(asset));
  return true;
}

Prefab* Resources::RegisterPrefab(const std::string& path, Prefab::Builder builder) {
  return Register(path, std::make_unique<Prefab>(std::move(builder)));
}

void Resources::SetContentRoot(std::filesystem::path root) { ResourceRegistry::Current().SetRoot(std::move(root)); }

std::filesystem::path Resources::contentRoot() { return ResourceRegistry::Current().root; }

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() { return AsyncOperation::Done(); }

void Resources::UnloadAsset(Asset*) {}

}  // namespace engine
