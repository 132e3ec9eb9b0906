/*
 * Registers the flag sprites and a prefab whose builder puts them on a new component, then wires
 * the flag lookup. The sprites come first, since the builder captures the finished lists of
 * references.
 */
#include "content/FakePlayerContent.hpp"

#include <array>
#include <memory>
#include <string>

#include "cars/FakePlayerDataManager.hpp"
#include "cars/FakePlayerFlags.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/Resources.hpp"
#include "framework/Wiring.hpp"

namespace {

using engine::Resources;

constexpr engine::Vector2 kFlagSize{64.0f, 40.0f};
// The countries of the nickname list.
constexpr std::array kCountryCodes{"us", "de", "jp", "fr", "br", "gb", "it", "es", "pl", "ca", "vn", "in", "mx"};
constexpr std::array kDefaultFlags{"chequered", "plain"};

engine::Ref<engine::Sprite> RegisterFlag(const std::string& path, const std::string& name) {
  return Resources::Register(path, std::make_unique<engine::Sprite>(name, kFlagSize));
}

}  // namespace

void FakePlayerContent::Register() {
  const std::string folder = kFlagFolder;
  FakePlayerDataManager::FlagList flags, defaults;
  // The code serves as both path end and sprite name: "us" is registered at "Flags/us", the
  // neutral "plain" at "Flags/Default/plain".
  for (const char* code : kCountryCodes) flags.push_back(RegisterFlag(folder + "/" + code, code));
  for (const char* name : kDefaultFlags) defaults.push_back(RegisterFlag(folder + "/Default/" + name, name));
  // The lists are captured by copy because the builder can run after this method's locals are
  // gone; each object built gets the same registered sprites.
  Resources::RegisterPrefab(FakePlayerDataManager::kTemplatePath, [flags, defaults](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(FakePlayerDataManager::kTemplatePath, parent);
    auto* source = root->AddComponent<FakePlayerDataManager>();
    source->flags = flags;
    source->flagDefaults = defaults;
    return root;
  });
  Wiring<CountryFlags>::Wire(std::make_unique<FakePlayerFlags>());
}
