#pragma once
// The vocabulary of the attribution service stand-in: the receiver of conversion data, the kinds of
// mediation network its ad-revenue module knows, the text maps it takes, and its script.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sdk {

// Texts keyed by text, in the order they were given.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;
// As a JSON object, for the journal.
nlohmann::ordered_json ToJson(const AttributionValues& values);

// The conversion-data interface: the service calls it on the main thread. A receiver that is an
// engine object is no longer called once it is destroyed.
class ConversionDataListener {
 public:
  virtual ~ConversionDataListener() = default;
  virtual void onConversionDataSuccess(const std::string& conversionData) = 0;
  virtual void onConversionDataFail(const std::string& error) = 0;
  virtual void onAppOpenAttribution(const std::string& attributionData) = 0;
  virtual void onAppOpenAttributionFailure(const std::string& error) = 0;
};

enum class MediationNetwork { IronSource, GoogleAdMob };
// The name the service reports ("ironsource", "googleadmob").
std::string_view ToString(MediationNetwork network);

enum class ConversionOutcome { Success, Failure, Never };

// How the stand-in answers. The default is a healthy service: once started with a receiver, the
// conversion data of an organic install arrives half a second later.
struct AttributionScript {
  ConversionOutcome conversion = ConversionOutcome::Success;
  std::string conversionData = R"({"af_status":"Organic","af_message":"organic install","is_first_launch":true})";
  std::string conversionError = "conversion data not available";
  // Real (unscaled) seconds from the start to the conversion answer.
  float conversionDelaySeconds = 0.5f;
  // Append what the service would send to the journal file in the persistent data folder.
  bool writeJournal = true;
};

}  // namespace sdk
