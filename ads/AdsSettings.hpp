#pragma once
// The ads settings: which networks the game uses and in which order (the first is the default network
// of every waterfall and the order of initialisation), where the banner and the medium rectangle run,
// the networks' application keys and unit ids per platform, the attribution key, the privacy links and
// a few tuning values. A designer-made data asset: the JSON resource "AdsSettingsAsset", loaded once
// per run and shared, so every reader sees (and writes) the same object.
//
// Keys and ids are configuration of the publisher's accounts: the shipped asset holds empty values,
// code holds none, and no log line shows one (a field of the wrong kind is logged by its name).
//
// The asset is an object whose keys are the field names below. Networks and positions are given by
// member name ("IRON", "BottomCenter") or number; a field of the wrong kind, or a value that names
// nothing, is logged and keeps its default, and an asset that is not a JSON object is logged and
// read as a new asset.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/AdUnitId.hpp"
#include "ads/AdsTypes.hpp"
#include "engine/core/Asset.hpp"

class AdsSettings : public engine::Asset {
 public:
  // Where the editor keeps the asset; the running game loads it by fileName.
  static constexpr const char* resDir = "Assets/Resources";
  static constexpr const char* fileName = "AdsSettingsAsset";
  static constexpr const char* fileExtension = ".asset";

  AdMediation _flagsNetWork = AdMediation::NONE;  // backing value of flagsNetWork
  std::vector<AdMediation> adsNetWork{AdMediation::IRON, AdMediation::ADMOB};
  std::string AppsFlyerDevKey;  // never logged
  std::string AppleAppId;
  std::string urlPrivacyPolicyANDROID;
  std::string urlPrivacyPolicyIOS;
  AdMediation useBanner = AdMediation::IRON;
  BannerPos bannerPosition = BannerPos::BottomCenter;
  bool fixBannerSmallSize = false;
  std::int32_t customSafeBannerArea = 50;  // banner height in interface units
  AdMediation useMRec = AdMediation::ADMOB;
  std::int32_t autoReLoadMax = 3;  // automatic reloads after failed loads, per format
  float ratioInterPerReward = 5.0f;  // 0 or less switches the ratio rule off
  bool showIRON = false;
  std::string ironAndroidAppKey;
  std::string ironIOSAppKey;
  bool showMAX = false;
  std::string maxSdkKey;
  AdUnitIdBase MAX_Android;
  AdUnitIdBase MAX_iOS;
  bool showADMOB = false;
  bool useAdmobTestAdUnitId = false;
  AdUnitId ADMOB_Android;
  AdUnitId ADMOB_iOS;

  // This platform's AdMob unit ids and privacy link: the iOS ones on iPhone and macOS, else Android's.
  const AdUnitId& AdmobIds() const;
  const std::string& urlPrivacyPolicy() const;

  // The loaded asset, loaded on first use; none when the resource is missing.
  static AdsSettings* Instance();
  // The shared asset of the resource "AdsSettingsAsset": parsed from its JSON the first time, then
  // the same object for every caller; none when there is no such resource.
  static AdsSettings* Load();
  static std::unique_ptr<AdsSettings> FromJson(const nlohmann::json& json);

  // The editor's network selector. Reading gives the stored value, or derives it from the list
  // (IRON and ADMOB -> 5, else MAX and ADMOB -> 6, else ADMOB, else NONE) and stores what it derived
  // (NONE is not stored). Writing a new value stores it and sets the list, the display flags and a
  // log line to match; a value the selector does not offer stores NONE, clears the list and logs
  // the error "NOT SUPPORT".
  AdMediation flagsNetWork();
  void set_flagsNetWork(AdMediation value);
};
