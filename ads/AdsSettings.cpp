/*
 * Builds the shared ads settings from JSON and translates between the selector value and the
 * network list. Instance holds a per-runtime reference and falls back to Load, which returns the
 * registered object or parses the JSON asset with FromJson and registers the result. FromJson
 * starts from a default object and lets FieldReader overwrite it field by field, so one bad field
 * does not affect the others. The selector's getter can also write to the shared object, because
 * it stores what it derives.
 */
#include "ads/AdsSettings.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Ref.hpp"
#include "engine/device/Application.hpp"
#include "engine/resources/JsonAsset.hpp"
#include "engine/resources/JsonField.hpp"
#include "engine/resources/Resources.hpp"

namespace {

struct Statics {
  engine::Ref<AdsSettings> instance;
};

using nlohmann::json;

// Reads the asset's fields one by one; a field of the wrong kind keeps its default and is logged once
// with the field's path.
class FieldReader {
 public:
  // Keeps a reference to the JSON object, not a copy, so the document must outlive the reader and
  // any nested reader made from it.
  FieldReader(const json& object, std::string path) : object_(object), path_(std::move(path)) {}

  void Text(const char* key, std::string& out) const { Scalar(key, out); }
  void Flag(const char* key, bool& out) const { Scalar(key, out); }
  void Int(const char* key, std::int32_t& out) const { Scalar(key, out); }
  void Float(const char* key, float& out) const { Scalar(key, out); }
  void Network(const char* key, AdMediation& out) const {
    if (const json* v = Find(key)) {
      if (auto m = ReadNetwork(*v)) out = *m;
      else Wrong(key, "a network (NONE, IRON, MAX, ADMOB)");
    }
  }
  // Entries are gathered in a separate list that replaces the default as a whole. Bad entries are
  // logged and left out, so an empty array, or one with no usable entry, gives an empty list and
  // not the default.
  void Networks(const char* key, std::vector<AdMediation>& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Wrong(key, "a list of networks");
    std::vector<AdMediation> list;
    for (const json& entry : *v) {
      if (auto m = ReadNetwork(entry)) list.push_back(*m);
      else Wrong(key, "a list of networks (an entry was skipped)");
    }
    out = std::move(list);
  }
  void Position(const char* key, BannerPos& out) const {
    if (const json* v = Find(key)) {
      std::optional<BannerPos> pos;
      // The range is checked before the cast, so only 0 to 5 can become a BannerPos.
      if (v->is_string()) pos = ParseBannerPos(v->get<std::string>());
      else if (v->is_number_integer() && v->get<std::int64_t>() >= 0 && v->get<std::int64_t>() <= 5)
        pos = static_cast<BannerPos>(v->get<std::int64_t>());
      if (pos) out = *pos;
      else Wrong(key, "a banner position");
    }
  }
  // Follows the same replacement rule as Networks. A null entry inside the array is logged and
  // skipped, while a null field is silently ignored.
  void Texts(const char* key, std::vector<std::string>& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) return Wrong(key, "a list of texts");
    std::vector<std::string> list;
    for (const json& entry : *v) {
      if (entry.is_string()) list.push_back(entry.get<std::string>());
      else Wrong(key, "a list of texts (an entry was skipped)");
    }
    out = std::move(list);
  }
  // A nested object, or none (logged) when the field is there but not an object.
  std::optional<FieldReader> Object(const char* key) const {
    const json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_object()) {
      Wrong(key, "an object");
      return std::nullopt;
    }
    // The path grows with each level, so a bad nested field is logged as, for example,
    // AdsSettingsAsset.MAX_Android.interUnitId.
    return FieldReader(*v, path_ + "." + key);
  }

 private:
  // The type of the target decides which JSON kind is accepted; the target is written only after a
  // successful read.
  template <class T>
  void Scalar(const char* key, T& out) const {
    if (const json* v = Find(key)) {
      engine::JsonField<T> field = engine::ReadJsonField<T>(*v);
      if (field) out = std::move(*field.value);
      else Wrong(key, field.expected);
    }
  }
  // A missing key and an explicit null are treated alike: no value, no log line, default kept. The
  // pointer returned points into the document.
  const json* Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }
  void Wrong(const char* key, std::string_view expected) const {
    engine::Debug::LogError("[AdsSettings] " + path_ + "." + key + " is not " + std::string(expected) + " --> default kept");
  }
  static std::optional<AdMediation> ReadNetwork(const json& v) {
    if (v.is_string()) return ParseAdMediation(v.get<std::string>());
    // A number is taken as the flag value itself, so 5 reads as IRON and ADMOB together. Anything
    // outside 0 to 65535 is refused before the cast.
    if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 0xFFFF)
      return static_cast<AdMediation>(v.get<std::int64_t>());
    return std::nullopt;
  }

  const json& object_;
  std::string path_;
};

// Keys must match the asset exactly, including the spelling rewaredUnitId; a key that is not found
// leaves its id at the default without a log line.
AdUnitIdBase ReadMaxIds(const FieldReader& r) {
  AdUnitIdBase ids;
  r.Text("bannerUnitId", ids.bannerUnitId);
  r.Text("interUnitId", ids.interUnitId);
  r.Text("rewaredUnitId", ids.rewaredUnitId);
  r.Text("appOpenUnitId", ids.appOpenUnitId);
  r.Text("mrecUnitId", ids.mrecUnitId);
  return ids;
}

AdUnitId ReadAdmobIds(const FieldReader& r) {
  AdUnitId ids;
  r.Text("appId", ids.appId);
  r.Texts("bannerIds", ids.bannerIds);
  r.Texts("interIds", ids.interIds);
  r.Texts("rewardIds", ids.rewardIds);
  r.Texts("mrecIds", ids.mrecIds);
  r.Texts("appOpenIds", ids.appOpenIds);
  r.Texts("interOpenIds", ids.interOpenIds);
  r.Texts("mrecOpenIds", ids.mrecOpenIds);
  r.Texts("rewardInterIds", ids.rewardInterIds);
  r.Texts("mrecInterIds", ids.mrecInterIds);
  return ids;
}

// Compares whole values, not bits: a single list entry of 5 counts as neither IRON nor ADMOB.
bool Holds(const std::vector<AdMediation>& list, AdMediation network) {
  for (AdMediation m : list)
    if (m == network) return true;
  return false;
}

}  // namespace

// The result is never null; a value that is not an object gives the defaults.
std::unique_ptr<AdsSettings> AdsSettings::FromJson(const json& value) {
  auto out = std::make_unique<AdsSettings>();
  if (!value.is_object()) {
    engine::Debug::LogError(std::string("[AdsSettings] ") + fileName + " is not a JSON object --> defaults used");
    return out;
  }
  AdsSettings& s = *out;
  const FieldReader r(value, fileName);
  // Written straight to the backing field, not through set_flagsNetWork, which would rebuild
  // adsNetWork and could change showIRON. The asset's own list and flags are therefore kept as
  // read.
  r.Network("_flagsNetWork", s._flagsNetWork);
  r.Networks("adsNetWork", s.adsNetWork);
  r.Text("AppsFlyerDevKey", s.AppsFlyerDevKey);
  r.Text("AppleAppId", s.AppleAppId);
  r.Text("urlPrivacyPolicyANDROID", s.urlPrivacyPolicyANDROID);
  r.Text("urlPrivacyPolicyIOS", s.urlPrivacyPolicyIOS);
  r.Network("useBanner", s.useBanner);
  r.Position("bannerPosition", s.bannerPosition);
  r.Flag("fixBannerSmallSize", s.fixBannerSmallSize);
  r.Int("customSafeBannerArea", s.customSafeBannerArea);
  r.Network("useMRec", s.useMRec);
  r.Int("autoReLoadMax", s.autoReLoadMax);
  r.Float("ratioInterPerReward", s.ratioInterPerReward);
  r.Flag("showIRON", s.showIRON);
  r.Text("ironAndroidAppKey", s.ironAndroidAppKey);
  r.Text("ironIOSAppKey", s.ironIOSAppKey);
  r.Flag("showMAX", s.showMAX);
  r.Text("maxSdkKey", s.maxSdkKey);
  // A nested object replaces the whole id set; without one the default set stays.
  if (auto ids = r.Object("MAX_Android")) s.MAX_Android = ReadMaxIds(*ids);
  if (auto ids = r.Object("MAX_iOS")) s.MAX_iOS = ReadMaxIds(*ids);
  r.Flag("showADMOB", s.showADMOB);
  r.Flag("useAdmobTestAdUnitId", s.useAdmobTestAdUnitId);
  if (auto ids = r.Object("ADMOB_Android")) s.ADMOB_Android = ReadAdmobIds(*ids);
  if (auto ids = r.Object("ADMOB_iOS")) s.ADMOB_iOS = ReadAdmobIds(*ids);
  return out;
}

AdsSettings* AdsSettings::Load() {
  // Finds the object that an earlier call registered below, so the JSON is not parsed again and
  // changes made at run time are kept.
  if (auto* shared = engine::Resources::Load<AdsSettings>(fileName)) return shared;
  const auto* asset = engine::Resources::Load<engine::JsonAsset>(fileName);
  if (!asset) return nullptr;
  // Ownership of the parsed object moves to the resources; callers get a plain pointer that they
  // must not delete.
  return engine::Resources::Register(fileName, FromJson(asset->json()));
}

AdsSettings* AdsSettings::Instance() {
  engine::Ref<AdsSettings>& instance = engine::PerRuntime<Statics>::Get().instance;
  // When the resource is missing the reference stays empty, so the next call tries to load again
  // and callers must be ready for null.
  if (!instance) instance = Load();
  return instance.get();
}

AdMediation AdsSettings::flagsNetWork() {
  // A stored value wins over the list, so later edits to adsNetWork do not show here until the
  // stored value is NONE again.
  if (_flagsNetWork != AdMediation::NONE) return _flagsNetWork;
  AdMediation derived = AdMediation::NONE;
  // The order of the tests decides when several pairs fit: a list with IRON, MAX and ADMOB gives
  // IRON and ADMOB.
  if (Holds(adsNetWork, AdMediation::IRON) && Holds(adsNetWork, AdMediation::ADMOB))
    derived = AdMediation::IRON | AdMediation::ADMOB;
  else if (Holds(adsNetWork, AdMediation::MAX) && Holds(adsNetWork, AdMediation::ADMOB))
    derived = AdMediation::MAX | AdMediation::ADMOB;
  else if (Holds(adsNetWork, AdMediation::ADMOB))
    derived = AdMediation::ADMOB;
  // Storing NONE changes nothing, so the next read derives from the list again.
  _flagsNetWork = derived;
  return derived;
}

void AdsSettings::set_flagsNetWork(AdMediation value) {
  // Setting the value already stored leaves the list and flags untouched and logs nothing, even if
  // the list has been changed separately.
  if (value == _flagsNetWork) return;
  _flagsNetWork = value;
  // The list must be emptied too, or the next read of flagsNetWork could derive a network from it
  // again.
  if (value == AdMediation::NONE) {
    adsNetWork.clear();
    return;
  }
  // Switches on the number because pairs are sums of flags: IRON 1 plus ADMOB 4 is 5, MAX 2 plus
  // ADMOB 4 is 6.
  switch (static_cast<std::int32_t>(value)) {
    case 1:
      adsNetWork = {AdMediation::IRON};
      showIRON = true;
      engine::Debug::Log("Use Mediation: IRON");
      break;
    case 2:
      adsNetWork = {AdMediation::MAX};
      engine::Debug::Log("Use Mediation: MAX");
      break;
    case 4:
      adsNetWork = {AdMediation::ADMOB};
      engine::Debug::Log("Use Mediation: ADMOB");
      break;
    case 5:
      showIRON = true;
      // List order matters: the first entry is the default network, so ADMOB comes second in both
      // pairs.
      adsNetWork = {AdMediation::IRON, AdMediation::ADMOB};
      engine::Debug::Log("Use Mediation: IRON + ADMOB");
      break;
    case 6:
      adsNetWork = {AdMediation::MAX, AdMediation::ADMOB};
      engine::Debug::Log("Use Mediation: MAX + ADMOB");
      break;
    default:
      // Replaces the value stored before the switch, so an unsupported mix such as 3, IRON with
      // MAX, does not remain.
      _flagsNetWork = AdMediation::NONE;
      adsNetWork.clear();
      engine::Debug::LogError("NOT SUPPORT");
      break;
  }
}

namespace {

// Every platform other than these two, desktop ones included, takes the Android values in the two
// accessors below.
bool ApplePlatform() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer;
}

}  // namespace

// Returns a reference into the shared settings, so it shows later changes and must not outlive
// them.
const AdUnitId& AdsSettings::AdmobIds() const { return ApplePlatform() ? ADMOB_iOS : ADMOB_Android; }

const std::string& AdsSettings::urlPrivacyPolicy() const {
  return ApplePlatform() ? urlPrivacyPolicyIOS : urlPrivacyPolicyANDROID;
}
