/*
 * Turns JSON values into typed catalogue members and reports what it could not use. A record's
 * member table calls the reader once per member; the overload for the member's type finds the key,
 * checks the kind of value and writes the output. Find notes the keys that were asked for, and
 * Finish logs the remaining ones as unknown. A fault clears the reader's result but does not stop
 * the reading, so one pass can log several faults.
 */
#include "data/CatalogueJson.hpp"

#include <algorithm>

#include "data/EnumNames.hpp"
#include "engine/core/Log.hpp"
#include "engine/math/Color.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/JsonField.hpp"
#include "engine/resources/Resources.hpp"

namespace {

// Strips a single leading underscore: "_upgradeList" gives "upgradeList", "__a" gives "_a", and an
// empty name stays empty.
std::string KeyOf(std::string_view member) {
  return std::string(!member.empty() && member.front() == '_' ? member.substr(1) : member);
}

// `ok` tells a wrong kind of value from a missing sprite. A string whose sprite cannot be loaded
// still sets it true and returns null, so callers store the null and the record does not count as
// faulty.
engine::Sprite* SpriteAt(const nlohmann::json& v, bool& ok) {
  ok = v.is_string();
  if (!ok) return nullptr;
  auto* sprite = engine::Resources::Load<engine::Sprite>(v.get<std::string>());
  if (!sprite) engine::Debug::LogWarning("Catalogue: no sprite at \"" + v.get<std::string>() + "\"");
  return sprite;
}

}  // namespace

// The returned pointer refers into the loaded asset, which keeps ownership of the JSON.
const nlohmann::json* CatalogueJson::Asset(const std::string& path) {
  const auto* asset = engine::Resources::Load<engine::JsonAsset>(path);
  if (!asset) {
    engine::Debug::LogError("Catalogue " + path + " NOT FOUND in Resources");
    return nullptr;
  }
  if (!asset->json().is_object()) {
    engine::Debug::LogError("Catalogue " + path + " is not a JSON object");
    return nullptr;
  }
  return &asset->json();
}

const nlohmann::json* CatalogueJson::Reader::Find(std::string_view name) {
  std::string key = KeyOf(name);
  const auto it = object_.find(key);
  if (it == object_.end()) return nullptr;
  // Marked before the caller checks the value, so a member of the wrong kind is logged once and
  // not again by Finish as unknown.
  used_.insert(std::move(key));
  return &*it;
}

std::string CatalogueJson::Reader::Where(std::string_view name) const { return where_ + "." + KeyOf(name); }

bool CatalogueJson::Reader::Finish() {
  // Runs after the member table is done; earlier, keys still to be visited would be logged as
  // unknown.
  for (const auto& [key, value] : object_.items())
    if (!used_.contains(key)) ok_ = Fault(where_ + "." + key, "no such member");
  return ok_;
}

// Returns false in every case, so callers can log and clear their result in one assignment.
bool CatalogueJson::Reader::Fault(const std::string& where, std::string_view what) {
  engine::Debug::LogError("Catalogue " + where + ": " + std::string(what) + "; skipped");
  return false;
}

// These plain overloads win over the header's generic template, which would treat a bool or number
// as a nested record and demand a JSON object.
void CatalogueJson::Reader::operator()(std::string_view name, bool& out) { Scalar(name, out); }
void CatalogueJson::Reader::operator()(std::string_view name, std::int32_t& out) { Scalar(name, out); }
void CatalogueJson::Reader::operator()(std::string_view name, std::int64_t& out) { Scalar(name, out); }
void CatalogueJson::Reader::operator()(std::string_view name, float& out) { Scalar(name, out); }
void CatalogueJson::Reader::operator()(std::string_view name, std::string& out) { Scalar(name, out); }

template <class T>
void CatalogueJson::Reader::Scalar(std::string_view name, T& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  engine::JsonField<T> field = engine::ReadJsonField<T>(*v);
  if (field)
    out = std::move(*field.value);
  else
    Wrong(name, "expected " + std::string(field.expected));
}

void CatalogueJson::Reader::operator()(std::string_view name, CurrencyType& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  // A non-string is turned into nullopt first, because get<std::string>() throws on other kinds.
  const auto value = v->is_string() ? ParseCurrencyType(v->get<std::string>()) : std::nullopt;
  if (value)
    out = *value;
  else
    Wrong(name, "expected a currency name (Level, Ad, Soft, Hard, VIP, Other)");
}

void CatalogueJson::Reader::operator()(std::string_view name, GameMode& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  const auto value = v->is_string() ? ParseGameMode(v->get<std::string>()) : std::nullopt;
  if (value)
    out = *value;
  else
    Wrong(name, "expected a game mode name");
}

void CatalogueJson::Reader::operator()(std::string_view name, engine::Color& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  const bool shaped = v->is_array() && (v->size() == 3 || v->size() == 4) &&
                      std::all_of(v->begin(), v->end(), [](const nlohmann::json& c) { return c.is_number(); });
  if (!shaped) return Wrong(name, "expected a colour [r, g, b] or [r, g, b, a]");
  // A missing fourth entry reads as 1, so [1, 0.5, 0] becomes opaque (1, 0.5, 0, 1). Values are
  // not clamped.
  const auto channel = [&](std::size_t i) { return i < v->size() ? (*v)[i].get<float>() : 1.0f; };
  out = engine::Color(channel(0), channel(1), channel(2), channel(3));
}

void CatalogueJson::Reader::operator()(std::string_view name, engine::Ref<engine::Sprite>& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  bool ok = false;
  engine::Sprite* sprite = SpriteAt(*v, ok);
  if (ok)
    out = sprite;
  else
    Wrong(name, "expected a sprite path");
}

void CatalogueJson::Reader::operator()(std::string_view name, std::vector<engine::Ref<engine::Sprite>>& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_array()) return Wrong(name, "expected an array of sprite paths");
  // The defaults are dropped once the value is known to be an array. A non-string element ends the
  // reading, and the sprites before it stay in the list.
  out.clear();
  for (const nlohmann::json& element : *v) {
    bool ok = false;
    engine::Sprite* sprite = SpriteAt(element, ok);
    if (!ok) return Wrong(name, "expected an array of sprite paths");
    out.emplace_back(sprite);
  }
}
