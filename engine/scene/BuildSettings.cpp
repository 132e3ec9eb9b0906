/*
 * Keeps the scene table sorted by build index with one entry per index, so the first match by name
 * is also the one with the lowest index.
 */
#include "engine/scene/BuildSettings.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

void BuildSettings::Add(int buildIndex, std::string name, std::function<void(Scene&)> build) {
  if (buildIndex < 0 || name.empty()) {
    Debug::LogError("BuildSettings: a scene needs a build index of 0 or more and a name");
    return;
  }
  // Finds the first entry not below the index: with 0, 2 and 5 present, adding 2 replaces that
  // entry and adding 3 inserts before 5.
  auto at = std::lower_bound(scenes_.begin(), scenes_.end(), buildIndex,
                             [](const SceneBuild& s, int index) { return s.buildIndex < index; });
  SceneBuild entry{buildIndex, std::move(name), std::move(build)};
  if (at != scenes_.end() && at->buildIndex == buildIndex)
    *at = std::move(entry);
  else
    scenes_.insert(at, std::move(entry));
}

// The pointer goes into the vector, so a later Add or Clear can invalidate it.
const SceneBuild* BuildSettings::Find(int buildIndex) const {
  for (const SceneBuild& s : scenes_)
    if (s.buildIndex == buildIndex) return &s;
  return nullptr;
}

const SceneBuild* BuildSettings::Find(const std::string& name) const {
  for (const SceneBuild& s : scenes_)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace engine
