/*
 * Keeps what the game reports in memory and in the journal, and answers the asynchronous calls
 * through `answers_` as the script says. Each reporting call first gives the script its chance to
 * throw, then records, then writes its journal line, so a throwing call leaves no trace. Remote
 * values pass through two maps: a fetch fills `fetched_`, and activation copies that to `active_`.
 * Reads look in `active_` first and then in `defaults_`, so a fetched value stays invisible until
 * an activation completes.
 */
#include "sdk/AnalyticsService.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "sdk/RemoteConfigSource.hpp"

namespace sdk {

namespace {
const char* CallName(ServiceCall call) {
  switch (call) {
    case ServiceCall::CheckDependencies: return "CheckAndFixDependenciesAsync";
    case ServiceCall::EnableCollection: return "SetAnalyticsCollectionEnabled";
    case ServiceCall::LogEvent: return "LogEvent";
    case ServiceCall::SetUserProperty: return "SetUserProperty";
    case ServiceCall::RecordException: return "RecordException";
    case ServiceCall::SetDefaults: return "SetDefaultsAsync";
    case ServiceCall::FetchRemote: return "FetchAsync";
    case ServiceCall::ActivateRemote: return "ActivateAsync";
    case ServiceCall::ReadRemoteKeys: return "Keys";
  }
  return "call";
}

// A faulted task's error as the task system reports it: the scripted errors inside a nested
// aggregate, so callers must flatten it.
AggregateError FaultOf(const TaskScript& step, const char* call) {
  // Two scripted errors give an outer aggregate with one entry, itself an aggregate with both, in
  // script order.
  std::vector<std::exception_ptr> inner;
  for (const ServiceError& e : step.errors) {
    if (e.serviceOwn)
      inner.push_back(std::make_exception_ptr(ServiceException(e.code, e.message)));
    else
      inner.push_back(std::make_exception_ptr(std::runtime_error(e.message)));
  }
  // Keeps the inner aggregate from being empty; for a fetch the message reads "FetchAsync failed".
  if (inner.empty()) inner.push_back(std::make_exception_ptr(ServiceException(1, std::string(call) + " failed")));
  return AggregateError({std::make_exception_ptr(AggregateError(std::move(inner)))});
}
}  // namespace

// The worker first, so it outlives this service and every continuation it runs.
AnalyticsService::AnalyticsService() { ServiceWorker::Current(); }

AnalyticsService& AnalyticsService::Current() { return engine::Runtime::Current().Service<AnalyticsService>(); }

void AnalyticsService::ThrowIfScripted(ServiceCall call, const char* what) const {
  // Throws out of the call itself, before any task exists, so callers of the asynchronous methods
  // meet two kinds of failure: this exception and a faulted task. The text reads like "LogEvent:
  // scripted failure".
  if (script.Throws(call)) throw ServiceException(2, std::string(CallName(call)) + ": " + what);
}

void AnalyticsService::Schedule(const TaskScript& step, std::function<void()> answer) {
  // Nothing is queued, so the caller's task stays pending and the Never cases inside the answers
  // are not reached.
  if (step.outcome == TaskOutcome::Never) return;
  answers_.Schedule(step.delaySeconds, std::move(answer));
}

Task<DependencyStatus> AnalyticsService::CheckAndFixDependenciesAsync() {
  ++dependencyChecks_;
  ThrowIfScripted(ServiceCall::CheckDependencies, "scripted failure");
  // The caller gets a default-constructed task, yet the check has already been counted.
  if (script.noDependencyTask) return {};
  TaskSource<DependencyStatus> source;
  // Step and result are copied at the call, so a script changed while the answer is pending
  // affects later checks only.
  const TaskScript step = script.dependencyCheck;
  const DependencyStatus result = script.dependencyResult;
  Schedule(step, [source, step, result]() mutable {
    switch (step.outcome) {
      case TaskOutcome::Completed: source.SetResult(result); break;
      case TaskOutcome::Canceled: source.SetCanceled(); break;
      case TaskOutcome::Faulted: source.SetException(FaultOf(step, CallName(ServiceCall::CheckDependencies))); break;
      case TaskOutcome::Never: break;
    }
  });
  return source.task();
}

void AnalyticsService::SetAnalyticsCollectionEnabled(bool enabled) {
  ThrowIfScripted(ServiceCall::EnableCollection, "scripted failure");
  // The flag is only kept for collectionEnabled(); the logging calls here do not consult it.
  collectionEnabled_ = enabled;
}

void AnalyticsService::LogEvent(const std::string& name) {
  ThrowIfScripted(ServiceCall::LogEvent, "scripted failure");
  events_.push_back({name, std::nullopt});
  nlohmann::ordered_json line;
  line["event"] = name;
  Journal(line);
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  ThrowIfScripted(ServiceCall::LogEvent, "scripted failure");
  events_.push_back({name, parameters});
  nlohmann::ordered_json line;
  line["event"] = name;
  // Made an object explicitly because a default JSON value is null: an empty parameter list is
  // written as {}, while the overload without parameters writes no "params" at all.
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Each value keeps its own JSON type, so the integer 3 is written as 3 and the text "3" as "3".
  // A name given twice keeps its last value in the journal, while `events_` holds both.
  for (const Parameter& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  line["params"] = std::move(params);
  Journal(line);
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  ThrowIfScripted(ServiceCall::SetUserProperty, "scripted failure");
  userProperties_.push_back({name, value});
  nlohmann::ordered_json line;
  line["user_property"] = name;
  line["value"] = value;
  Journal(line);
}

void AnalyticsService::RecordException(const std::exception& error) {
  ThrowIfScripted(ServiceCall::RecordException, "scripted failure");
  // Only the message is copied; the exception's type is not kept, and the object need not outlive
  // the call.
  nonFatalReports_.emplace_back(error.what());
  nlohmann::ordered_json line;
  line["non_fatal"] = error.what();
  Journal(line);
}

Task<> AnalyticsService::SetDefaultsAsync(const RemoteDefaults& defaults) {
  ThrowIfScripted(ServiceCall::SetDefaults, "scripted failure");
  TaskSource<> source;
  const TaskScript step = script.setDefaults;
  // `defaults` is captured by copy because the caller's object may be gone when the answer comes.
  Schedule(step, [this, source, step, defaults]() mutable {
    switch (step.outcome) {
      case TaskOutcome::Completed:
        // Replaces the whole list rather than merging, so a name missing from the new list loses
        // its default. A canceled or faulted call leaves the earlier defaults in place.
        defaults_ = defaults;
        source.SetResult({});
        break;
      case TaskOutcome::Canceled: source.SetCanceled(); break;
      case TaskOutcome::Faulted: source.SetException(FaultOf(step, CallName(ServiceCall::SetDefaults))); break;
      case TaskOutcome::Never: break;
    }
  });
  return source.task();
}

// Runs in two stages: the scripted delay and outcome first, then the transfer by
// RemoteConfigSource. The cache expiration is only recorded and does not skip a fetch. A task that
// completes does not mean that values arrived; callers must read Info() for that.
Task<> AnalyticsService::FetchAsync(double cacheExpirationHours) {
  ++fetches_;
  lastCacheExpirationHours_ = cacheExpirationHours;
  ThrowIfScripted(ServiceCall::FetchRemote, "scripted failure");
  TaskSource<> source;
  const TaskScript step = script.fetch;
  Schedule(step, [this, source, step]() mutable {
    // A failure keeps the time of the last successful fetch. `info_` is set before the task is
    // answered on each path, so code resuming on the task finds the new state.
    const ConfigInfo failed{LastFetchStatus::Failure, FetchFailureReason::Error, 0, info_.fetchTime};
    switch (step.outcome) {
      case TaskOutcome::Completed: break;
      case TaskOutcome::Canceled:
        info_ = failed;
        return source.SetCanceled();
      case TaskOutcome::Faulted:
        info_ = failed;
        return source.SetException(FaultOf(step, CallName(ServiceCall::FetchRemote)));
      case TaskOutcome::Never: return;
    }
    // Unlike `step`, these fields are read when the answer falls due, so a change made during the
    // delay still counts. The transfer is skipped and `fetched_` stays as it was.
    if (script.fetchStatus != LastFetchStatus::Success) {
      info_ = {script.fetchStatus, script.fetchFailureReason, script.throttledEndTime, info_.fetchTime};
      return source.SetResult({});
    }
    RemoteConfigSource::Fetch(answers_, script.requestTimeoutSeconds, [this, source, failed](RemoteFetchResult result) mutable {
      if (result.ok) {
        // Replaces the earlier fetched values as a whole; `active_` is untouched until
        // ActivateAsync.
        fetched_ = std::move(result.values);
        info_ = {LastFetchStatus::Success, FetchFailureReason::Invalid, 0, engine::Clock::NowTicks()};
      } else {
        engine::Debug::LogWarning("[RemoteConfig] fetch failed: " + result.error);
        info_ = failed;
      }
      // Reached after a failed transfer too: the task completes and `info_` carries the failure.
      source.SetResult({});
    });
  });
  return source.task();
}

Task<bool> AnalyticsService::ActivateAsync() {
  ThrowIfScripted(ServiceCall::ActivateRemote, "scripted failure");
  TaskSource<bool> source;
  const TaskScript step = script.activate;
  Schedule(step, [this, source, step]() mutable {
    switch (step.outcome) {
      case TaskOutcome::Completed: {
        // The size test must come first, since this form of std::equal would read past the end of
        // a shorter `fetched_`. Both maps are ordered by key, so equal contents line up pair by
        // pair. With active {a: "1"} and fetched {a: "1", b: "2"}, sizes 1 and 2 differ and the
        // result is true.
        const bool changed = active_.size() != fetched_.size() ||
                             !std::equal(active_.begin(), active_.end(), fetched_.begin(), [](const auto& a, const auto& b) {
                               return a.first == b.first && a.second.StringValue() == b.second.StringValue();
                             });
        // A copy, not a move: activating again without a new fetch then compares equal and gives
        // false instead of emptying the active values.
        active_ = fetched_;
        source.SetResult(changed);
        break;
      }
      case TaskOutcome::Canceled: source.SetCanceled(); break;
      case TaskOutcome::Faulted: source.SetException(FaultOf(step, CallName(ServiceCall::ActivateRemote))); break;
      case TaskOutcome::Never: break;
    }
  });
  return source.task();
}

std::vector<std::string> AnalyticsService::Keys() const {
  ThrowIfScripted(ServiceCall::ReadRemoteKeys, "scripted failure");
  std::vector<std::string> keys;
  for (const auto& [key, value] : active_) keys.push_back(key);
  // Skips defaults that an active value overrides, so a key held by both is listed once.
  for (const auto& [key, value] : defaults_)
    if (!active_.contains(key)) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Defaults are searched in the order given, so the first entry wins if a name occurs twice.
ConfigValue AnalyticsService::GetValue(const std::string& key) const {
  if (const auto found = active_.find(key); found != active_.end()) return found->second;
  for (const auto& [name, value] : defaults_)
    if (name == key) return ConfigValue::FromDefault(value);
  return ConfigValue();
}

void AnalyticsService::Journal(const nlohmann::ordered_json& fields) {
  // Switching the journal off does not affect the records in memory.
  if (script.writeJournal) journal_.Append(fields);
}

}  // namespace sdk
