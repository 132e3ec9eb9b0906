#include "data/CatalogueJson.hpp"

#include <limits>

#include "data/EnumNames.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Sprite.hpp"

namespace {

std::string KeyOf(std::string_view member) {
  return std::string(!member.empty() && member.front() == '_' ? member.substr(1) : member);
}

template <class I>
bool ReadInteger(const nlohmann::json& v, I& out) {
  if (!v.is_number_integer()) return false;
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(u);
    return true;
  }
  const auto s = v.get<std::int64_t>();
  if (s < std::numeric_limits<I>::min() || s > std::numeric_limits<I>::max()) return false;
  out = static_cast<I>(s);
  return true;
}

engine::ui::Sprite* SpriteAt(const nlohmann::json& v, bool& ok) {
  ok = v.is_string();
  if (!ok) return nullptr;
  auto* sprite = engine::Resources::Load<engine::ui::Sprite>(v.get<std::string>());
  if (!sprite) engine::Debug::LogWarning("Catalogue: no sprite at \"" + v.get<std::string>() + "\"");
  return sprite;
}

}  // namespace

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
  used_.insert(std::move(key));
  return &*it;
}

std::string CatalogueJson::Reader::Where(std::string_view name) const { return where_ + "." + KeyOf(name); }

bool CatalogueJson::Reader::Finish() {
  for (const auto& [key, value] : object_.items())
    if (!used_.contains(key)) ok_ = Fault(where_ + "." + key, "no such member");
  return ok_;
}

bool CatalogueJson::Reader::Fault(const std::string& where, std::string_view what) {
  engine::Debug::LogError("Catalogue " + where + ": " + std::string(what) + "; skipped");
  return false;
}

void CatalogueJson::Reader::operator()(std::string_view name, bool& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (v->is_boolean())
    out = v->get<bool>();
  else
    Wrong(name, "expected true or false");
}

void CatalogueJson::Reader::operator()(std::string_view name, std::int32_t& out) {
  const nlohmann::json* v = Find(name);
  if (v && !ReadInteger(*v, out)) Wrong(name, "expected a 32-bit whole number");
}

void CatalogueJson::Reader::operator()(std::string_view name, std::int64_t& out) {
  const nlohmann::json* v = Find(name);
  if (v && !ReadInteger(*v, out)) Wrong(name, "expected a 64-bit whole number");
}

void CatalogueJson::Reader::operator()(std::string_view name, float& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  // A number past the float range has no float value (the conversion would be undefined).
  const double d = v->is_number() ? v->get<double>() : std::numeric_limits<double>::quiet_NaN();
  if (d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max())
    out = static_cast<float>(d);
  else
    Wrong(name, "expected a number");
}

void CatalogueJson::Reader::operator()(std::string_view name, std::string& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (v->is_string())
    out = v->get<std::string>();
  else
    Wrong(name, "expected a text");
}

void CatalogueJson::Reader::operator()(std::string_view name, CurrencyType& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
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

void CatalogueJson::Reader::operator()(std::string_view name, engine::Ref<engine::ui::Sprite>& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  bool ok = false;
  engine::ui::Sprite* sprite = SpriteAt(*v, ok);
  if (ok)
    out = sprite;
  else
    Wrong(name, "expected a sprite path");
}

void CatalogueJson::Reader::operator()(std::string_view name, std::vector<engine::Ref<engine::ui::Sprite>>& out) {
  const nlohmann::json* v = Find(name);
  if (!v) return;
  if (!v->is_array()) return Wrong(name, "expected an array of sprite paths");
  out.clear();
  for (const nlohmann::json& element : *v) {
    bool ok = false;
    engine::ui::Sprite* sprite = SpriteAt(element, ok);
    if (!ok) return Wrong(name, "expected an array of sprite paths");
    out.emplace_back(sprite);
  }
}
