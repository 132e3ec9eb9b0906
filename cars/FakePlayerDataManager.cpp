/*
 * Builds opponent identities by shuffling copies of the nickname and flag lists and pairing them
 * by index. The name list and the last draw live in per-runtime state, while the flags belong to
 * the live component, which Ensure creates on demand. Awake registers that component and OnDestroy
 * unregisters it, so the names outlast any one instance.
 */
#include "cars/FakePlayerDataManager.hpp"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Prefab.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/resources/TextAsset.hpp"
#include "framework/PersistentSingleton.hpp"

namespace {

struct Statics {
  engine::Ref<FakePlayerDataManager> instance;
  std::vector<FakePlayerData> nameDatas;
  std::vector<FakePlayerBase> tempUserFakes;
};

using State = engine::PerRuntime<Statics>;

constexpr const char* kLogPrefix = "FakePlayerDataManager: ";

engine::RandomStream& Draws() { return engine::Random::Stream("FakePlayerDataManager"); }

// A text member of a nickname entry; a missing (or non-text) one reads as empty.
std::string TextOf(const nlohmann::json& entry, const char* key) {
  const auto it = entry.find(key);
  return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The entries of the nickname resource: the objects of its "items".
std::vector<FakePlayerData> ReadNicknames(const std::string& text) {
  // Exceptions are off, so malformed text gives a discarded value, which is not an object and ends
  // in the error branch below.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const auto items = doc.is_object() ? doc.find("items") : doc.end();
  if (!doc.is_object() || (items != doc.end() && !items->is_array())) {
    engine::Debug::LogError(std::string(kLogPrefix) + "the \"nickname\" resource is not a nickname list; using "
                            "generated names only");
    return {};
  }
  std::vector<FakePlayerData> list;
  // An object without "items" counts as an empty list and logs nothing, unlike "items" of the
  // wrong type.
  if (items == doc.end()) return list;
  for (const nlohmann::json& entry : *items) {
    if (!entry.is_object()) {
      engine::Debug::LogError(std::string(kLogPrefix) + "skipped a \"nickname\" entry that is not an object");
      continue;
    }
    list.push_back({TextOf(entry, "name"), TextOf(entry, "country"), TextOf(entry, "countryCode"),
                    TextOf(entry, "ipAddress")});
  }
  return list;
}

// A uniform shuffle from the source's own stream.
template <class T>
void Shuffle(std::vector<T>& list) {
  // Works down from the end, swapping each element with one at or before it, itself included.
  // Lists of zero or one element skip the loop and draw nothing.
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
    std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(Draws().Range(0, i + 1))]);
}

}  // namespace

FakePlayerDataManager* FakePlayerDataManager::instance() {
  const Statics* s = State::Find();
  return s ? s->instance.get() : nullptr;
}

FakePlayerDataManager& FakePlayerDataManager::Ensure() {
  if (FakePlayerDataManager* live = instance()) return *live;
  const auto* prefab = engine::Resources::Load<engine::Prefab>(kTemplatePath);
  engine::GameObject* made = prefab ? prefab->Instantiate() : nullptr;
  // Asked again because the template's Awake registers the instance during Instantiate; the
  // created object itself is not proof that it carries the component.
  if (FakePlayerDataManager* live = instance()) return *live;
  engine::Debug::LogError(std::string(kLogPrefix) + "no usable template \"" + kTemplatePath +
                          "\"; opponents get names without flags");
  // An object that registered no source is removed before the bare one is built under the same
  // name.
  if (made) engine::Destroy(made);
  engine::GameObject::Create(kTemplatePath)->AddComponent<FakePlayerDataManager>();
  return *instance();
}

void FakePlayerDataManager::Awake() { ClaimPersistentInstance(State::Get().instance, this); }

void FakePlayerDataManager::OnDestroy() {
  Statics* s = State::FindMade();
  // A duplicate that is destroyed must not clear the reference to the live instance.
  if (s && s->instance.get() == this) s->instance.reset();
}

const std::vector<FakePlayerData>& FakePlayerDataManager::NameDatas() {
  std::vector<FakePlayerData>& list = State::Get().nameDatas;
  // Emptiness marks a list not built yet. The generated names are added even when the resource is
  // missing or unreadable, so one build always leaves it filled.
  if (!list.empty()) return list;
  const auto* resource = engine::Resources::Load<engine::TextAsset>(kNicknamePath);
  if (resource && !resource->text().empty()) list = ReadNicknames(resource->text());
  for (int i = 1001; i < 1001 + kGeneratedNames; ++i) {
    const int r = Draws().Range(10000, 99999);
    // The added term grows with i: 1001 for the first name, 1002 * 2 = 2004 for the second and
    // 1019 * 19 = 19361 for the last. A draw of 10000 for the second gives "Player 12004".
    list.push_back({"Player " + std::to_string(r + i * (i - 1000)), "", "", ""});
  }
  return list;
}

const FakePlayerDataManager::FlagList& FakePlayerDataManager::Flags() { return Ensure().flags; }

// The match is case-sensitive. An unmatched code draws a new default on each call, so the same
// unknown code can get different flags.
engine::Sprite* FakePlayerDataManager::GetFlagCountry(const std::string& code) {
  const FakePlayerDataManager& source = Ensure();
  for (const auto& flag : source.flags)
    if (flag && flag->name() == code) return flag.get();
  if (source.flagDefaults.empty()) return nullptr;
  return source.flagDefaults[static_cast<std::size_t>(Draws().Range(0, static_cast<int>(source.flagDefaults.size())))]
      .get();
}

std::vector<FakePlayerBase>& FakePlayerDataManager::GetFakePlayerList(int take) {
  std::vector<FakePlayerBase>& drawn = State::Get().tempUserFakes;
  drawn.clear();
  // A copy, so shuffling leaves the shared nickname list in its built order.
  std::vector<FakePlayerData> names = NameDatas();
  Shuffle(names);
  FlagList shuffledFlags = Flags();
  Shuffle(shuffledFlags);
  for (int i = 0; i < take; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Flags are taken by the identity's own index, not by a running count. With 5 flags, index 6
    // without a country code is skipped, while index 6 with a code still gets its flag through
    // GetFlagCountry.
    const bool needsShuffledFlag = at >= names.size() || names[at].countryCode.empty();
    if (at >= names.size() || (needsShuffledFlag && at >= shuffledFlags.size())) {
      engine::Debug::LogError(std::string(kLogPrefix) + "no " + (at >= names.size() ? "nickname" : "flag") +
                              " left for identity " + std::to_string(i) + " of " + std::to_string(take));
      // A skipped index is not replaced, so the result can be shorter than `take` and positions in
      // it need not equal i.
      continue;
    }
    FakePlayerBase identity;
    identity.name = names[at].name;
    identity.countryCode = names[at].countryCode;
    identity.avatar = needsShuffledFlag ? shuffledFlags[at].get() : GetFlagCountry(identity.countryCode);
    drawn.push_back(std::move(identity));
  }
  return drawn;
}
