#pragma once
// Reads designer catalogues from JSON data assets by the classes' designer member tables
// (`DesignMembers`, else the stored table `SaveMembers`): one JSON object per record, keyed by the
// member's name without a leading '_' ("_upgradeList" is "upgradeList"). Enumerations are written by
// name ("Soft", "Pvp"), sprites as resource paths, colours as [r, g, b] or [r, g, b, a] arrays of
// 0..1 floats, lists as arrays. A member the JSON lacks keeps its
// default; a value of the wrong kind is logged and skipped, and so is a key no member has.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/CurrencyType.hpp"
#include "data/GameMode.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Sprite;
struct Color;
}

class CatalogueJson {
 public:
  // Reads `json` into `out`; false (with log lines naming `where`) when anything was skipped.
  template <class T>
  static bool Read(const nlohmann::json& json, T& out, const std::string& where);
  // The catalogue in the JSON data asset at a resource path; none (logged) when the asset is
  // missing or not a JSON object. Faults inside are logged and skipped as Read does.
  template <class T>
  static std::optional<T> Load(const std::string& path);

 private:
  class Reader;
  static const nlohmann::json* Asset(const std::string& path);
};

// Visits a record's members against one JSON object.
class CatalogueJson::Reader {
 public:
  Reader(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {}

  template <class T>
  static bool Record(const nlohmann::json& json, T& out, const std::string& where) {
    if (!json.is_object()) return Fault(where, "expected an object");
    Reader reader(json, where);
    if constexpr (requires { T::DesignMembers(out, reader); })
      T::DesignMembers(out, reader);
    else
      T::SaveMembers(out, reader);
    return reader.Finish();
  }

  void operator()(std::string_view name, bool& out);
  void operator()(std::string_view name, std::int32_t& out);
  void operator()(std::string_view name, std::int64_t& out);
  void operator()(std::string_view name, float& out);
  void operator()(std::string_view name, std::string& out);
  void operator()(std::string_view name, CurrencyType& out);
  void operator()(std::string_view name, GameMode& out);
  void operator()(std::string_view name, engine::Color& out);
  void operator()(std::string_view name, engine::Ref<engine::Sprite>& out);
  void operator()(std::string_view name, std::vector<engine::Ref<engine::Sprite>>& out);
  template <class T>
  void operator()(std::string_view name, T& out) {
    if (const nlohmann::json* v = Find(name)) ok_ = Record(*v, out, Where(name)) && ok_;
  }
  template <class T>
  void operator()(std::string_view name, std::optional<T>& out) {
    const nlohmann::json* v = Find(name);
    if (!v || v->is_null()) return;
    ok_ = Record(*v, out.emplace(), Where(name)) && ok_;
  }
  template <class T>
  void List(std::string_view name, std::vector<T>& out) {
    const nlohmann::json* v = Find(name);
    if (!v) return;
    if (!v->is_array()) {
      ok_ = Fault(Where(name), "expected an array");
      return;
    }
    out.clear();
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i)
      ok_ = Record((*v)[i], out.emplace_back(), Where(name) + "[" + std::to_string(i) + "]") && ok_;
  }

 private:
  // The JSON value of a member, marked as used; none when the object lacks it.
  const nlohmann::json* Find(std::string_view name);
  std::string Where(std::string_view name) const;
  // Logs the keys no member used; true when nothing was skipped.
  bool Finish();
  static bool Fault(const std::string& where, std::string_view what);
  void Wrong(std::string_view name, std::string_view expected) { ok_ = Fault(Where(name), expected); }
  // A bool, whole number, float or text member.
  template <class T>
  void Scalar(std::string_view name, T& out);

  const nlohmann::json& object_;
  std::string where_;
  std::unordered_set<std::string> used_;
  bool ok_ = true;
};

template <class T>
bool CatalogueJson::Read(const nlohmann::json& json, T& out, const std::string& where) {
  return Reader::Record(json, out, where);
}

template <class T>
std::optional<T> CatalogueJson::Load(const std::string& path) {
  const nlohmann::json* json = Asset(path);
  if (!json) return std::nullopt;
  T out;
  Read(*json, out, path);
  return out;
}
