#pragma once
// The analytics, crash-report and remote-defaults service stand-in. It answers as the game expects of
// the real service: the dependency check and set-defaults are asynchronous tasks (the check's
// continuation is the caller's to place, typically on the service worker thread), enabling collection
// and the logging calls are immediate and may throw. Every answer follows the script, so tests can
// make the service unavailable, slow, throwing or faulted at each step.
//
// What the game reports is kept in memory for tests and, unless the script says otherwise, appended
// to "analytics.jsonl" in the persistent data folder, one JSON object a line, so a person can read it:
//   {"time":1.25,"event":"level_up","params":{"level":3,"level_name":"city_1"}}
//   {"time":1.25,"user_property":"total_play","value":"12"}
//   {"time":1.25,"non_fatal":"message"}
// `time` is real seconds since the start of the run.
//
// One per runtime; main thread only.
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "sdk/AnalyticsScript.hpp"
#include "sdk/AnalyticsTypes.hpp"
#include "sdk/DueAnswers.hpp"
#include "sdk/JsonJournal.hpp"
#include "sdk/RemoteConfigTypes.hpp"
#include "sdk/Task.hpp"

namespace sdk {

class AnalyticsService : public engine::RuntimeService {
 public:
  static constexpr const char* kJournalFile = "analytics.jsonl";

  struct Event {
    std::string name;
    // None when the event was logged by name alone.
    std::optional<std::vector<Parameter>> parameters;
  };
  struct UserProperty {
    std::string name;
    std::string value;
    friend bool operator==(const UserProperty&, const UserProperty&) = default;
  };

  AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // The running runtime's service.
  static AnalyticsService& Current();

  // The service's calls.
  Task<DependencyStatus> CheckAndFixDependenciesAsync();
  void SetAnalyticsCollectionEnabled(bool enabled);
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  void SetUserProperty(const std::string& name, const std::string& value);
  // The crash reporter's non-fatal report.
  void RecordException(const std::exception& error);
  Task<> SetDefaultsAsync(const RemoteDefaults& defaults);
  // Remote configuration: fetched values wait for activation; a key reads its active value, else
  // its default, else an empty text.
  Task<> FetchAsync(double cacheExpirationHours);
  const ConfigInfo& Info() const { return info_; }
  // True when the active values changed.
  Task<bool> ActivateAsync();
  // The keys of the active values and of the defaults, sorted.
  std::vector<std::string> Keys() const;
  ConfigValue GetValue(const std::string& key) const;

  AnalyticsScript script;

  // What the service received.
  const std::vector<Event>& events() const { return events_; }
  const std::vector<UserProperty>& userProperties() const { return userProperties_; }
  const std::vector<std::string>& nonFatalReports() const { return nonFatalReports_; }
  bool collectionEnabled() const { return collectionEnabled_; }
  // The defaults of the last set-defaults that completed.
  const RemoteDefaults& defaults() const { return defaults_; }
  int dependencyChecks() const { return dependencyChecks_; }
  int fetches() const { return fetches_; }
  double lastCacheExpirationHours() const { return lastCacheExpirationHours_; }
  std::string journalPath() const { return journal_.path(); }

 private:
  void ThrowIfScripted(ServiceCall call, const char* what) const;
  // Runs `answer` as the script says: after the delay, or never.
  void Schedule(const TaskScript& step, std::function<void()> answer);
  void Journal(const nlohmann::ordered_json& fields);

  std::vector<Event> events_;
  std::vector<UserProperty> userProperties_;
  std::vector<std::string> nonFatalReports_;
  RemoteDefaults defaults_;
  std::map<std::string, ConfigValue> fetched_;
  std::map<std::string, ConfigValue> active_;
  ConfigInfo info_;
  int fetches_ = 0;
  double lastCacheExpirationHours_ = 0.0;
  bool collectionEnabled_ = false;
  int dependencyChecks_ = 0;
  JsonJournal journal_{kJournalFile};
  DueAnswers answers_;
};

}  // namespace sdk
