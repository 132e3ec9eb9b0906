#pragma once
// The single door through which the game reports to the outside analytics and remote-configuration
// service (sdk::AnalyticsService): events with ordered typed parameters, user properties, the
// service's standard events, purchase-funnel and virtual-currency events, and non-fatal error
// reports. It also owns the service's readiness: DoCheckStatus checks the service's dependencies,
// switches collection on and installs the remote-configuration defaults, each wait bounded by a
// time-out, and publishes the outcome in AnalyticStatus and RemoteStatus, which every caller
// consults: only AnalyticStatus Initialized lets anything through.
//
// The gateway is one component kept across scene loads (a second one destroys its own object); every
// operation is static and safe without it (it logs and does nothing). Every log line that the rules
// below mark with the prefix starts with TAG.
//
// LogEvent, in order: dropped with a warning without a gateway ("Firebase NULL"), before readiness
// ("Firebase AnalyticStatus: <status> <name as passed>") and for an empty name
// ("eventName IsNullOrEmpty"); dropped silently while the developer mode is on. The name becomes an
// analytics id (StringExtend::RegexToId) cut to 32 characters; parameter keys become ids (not cut);
// text values are cut to 40 characters, then made ids; 32- and 64-bit integers travel as 64-bit
// integers, floats and doubles as 64-bit floats, an empty text and every other value as its display
// text unchanged; entries with an absent value are skipped (an empty key goes as it is); order is kept.
//
// Threads: everything runs on the main thread except the dependency check's continuation, which runs
// on the service's worker thread and only writes the dependency status (an atomic word) and logs.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "sdk/AnalyticsTypes.hpp"
#include "sdk/Task.hpp"
#include "services/AnalyticsValue.hpp"
#include "services/FirebaseStatus.hpp"

class FirebaseManager : public engine::MonoBehaviour {
 public:
  static constexpr const char* TAG = "Firebase ";
  static constexpr std::size_t kMaxNameLength = 32;
  static constexpr std::size_t kMaxTextValueLength = 40;

  // Analytics readiness: only Initialized lets events through.
  static FirebaseStatus& AnalyticStatus();
  // Remote configuration: Completed once the defaults are installed; the fetch moves it on.
  static FirebaseStatus& RemoteStatus();
  static FirebaseStatus& MessageStatus();
  // The defaults last handed to DoCheckStatus.
  static sdk::RemoteDefaults& DefaultRemoteConfig();

  // The live gateway, or none.
  static FirebaseManager* instance();
  // The dependency status; Faulted without a gateway. The setter writes only when a gateway exists.
  static FirebaseStatus Status();
  static void SetStatus(FirebaseStatus status);

  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const AnalyticsParameters& parameters);
  // Sets the user property `title` (unchanged) to the value's display text.
  static void SetUser(const std::string& title, const AnalyticsValue& property);

  // Purchase funnel: "iap_<status>" and "iap_<status>_<last part of the product id>".
  static void LogIAP(const std::string& productId, IAPStatus status, const std::string& localizedPrice,
                     const std::string& isoCurrencyCode);
  // `currencyType` is the currency type's name ("Soft", "Hard").
  static void LogEarnVirtualCurrency(int value, const std::string& currencyName, std::string_view currencyType,
                                     const std::string& sourceItem, int level);
  static void LogSpendVirtualCurrency(int value, const std::string& currencyName, std::string_view currencyType,
                                      const std::string& item, int level);
  static void LogLevelUp(int level, const std::string& levelName, const std::string& character,
                         const std::string& gameMode, int userLevel);
  static void LogLevelStart(int level, const std::string& levelName, const std::string& character,
                            const std::string& gameMode, int userLevel);
  static void LogLevelEnd(int level, const std::string& levelName, const std::string& character,
                          const std::string& gameMode, int userLevel);
  // A non-fatal report to the service's crash reporter.
  static void LogException(const std::exception& error);
  static void LogATTrackingStatus();

  // The readiness sequence, a routine for the caller to run to its end: the dependency check, then
  // collection, then the defaults. Waits count real (unscaled) frame time, so they end at any time
  // scale.
  static engine::Routine DoCheckStatus(sdk::RemoteDefaults defaults, float timeOut);

  // Remote configuration (FirebaseManagerRemote.cpp). The fetch routine asks the service for its
  // values and activates them, and hands exactly one outcome to `callback`: NoInternet, TimeOut once
  // `timeOut` seconds of real (unscaled) frame time passed without an answer, or the fetch's own
  // outcome (Success, TimeOut when throttled, UnkownError, UnAvailable, Pending). Asked before the
  // defaults are installed (RemoteStatus not Completed), it reports Faulted at once. An outcome that
  // arrives after the time-out changes nothing and is only logged.
  using FetchCallback = std::function<void(FirebaseStatus)>;
  static engine::Routine DoFetchRemoteData(FetchCallback callback, int cacheExpirationHours, float timeOut);
  static void FetchAsync(FetchCallback callback, int cacheExpirationHours);
  // One key's value in the member's kind, or `defaultValue` (with a warning) when the service does
  // not know the key or cannot read it so. A whole number beyond the 32-bit range is held at the
  // nearest limit, with a warning.
  static std::string RemoteGetValueString(const std::string& key, const std::string& defaultValue);
  static std::int32_t RemoteGetValueInt(const std::string& key, std::int32_t defaultValue);
  static bool RemoteGetValueBoolean(const std::string& key, bool defaultValue);
  static float RemoteGetValueFloat(const std::string& key, float defaultValue);
  static std::optional<std::vector<std::uint8_t>> RemoteGetValueArray(const std::string& key);

  // True when the internet is reachable by carrier data or by local area network.
  static bool IsConnected();
  // The status summary and the live configuration as JSON, as one log entry.
  static void LogStatus();

  void Awake() override;
  void OnDestroy() override;

 private:
  using StatusWord = std::atomic<FirebaseStatus>;

  // Whether a direct event may be sent; logs the guard's warning when not.
  static bool Ready();
  static void SendDirect(const std::string& name, const std::vector<sdk::Parameter>& parameters);
  static void LogVirtualCurrency(const char* eventName, int value, const std::string& currencyName,
                                 std::string_view currencyType, const std::string& item, int level);
  static void LogLevel(const char* eventName, int level, const std::string& levelName, const std::string& character,
                       const std::string& gameMode, int userLevel);
  static FirebaseStatus SetDefaultsOutcome(const std::string& operation, const sdk::Task<>& task);

  // Shared with the dependency check's continuation, which may run after this component is gone.
  std::shared_ptr<StatusWord> status_ = std::make_shared<StatusWord>(FirebaseStatus::UnAvailable);
};
