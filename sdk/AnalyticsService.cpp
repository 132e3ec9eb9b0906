#include "sdk/AnalyticsService.hpp"

#include <nlohmann/json.hpp>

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
  }
  return "call";
}

// A faulted task's error as the task system reports it: the scripted errors inside a nested
// aggregate, so callers must flatten it.
AggregateError FaultOf(const TaskScript& step, const char* call) {
  std::vector<std::exception_ptr> inner;
  for (const ServiceError& e : step.errors) {
    if (e.serviceOwn)
      inner.push_back(std::make_exception_ptr(ServiceException(e.code, e.message)));
    else
      inner.push_back(std::make_exception_ptr(std::runtime_error(e.message)));
  }
  if (inner.empty()) inner.push_back(std::make_exception_ptr(ServiceException(1, std::string(call) + " failed")));
  return AggregateError({std::make_exception_ptr(AggregateError(std::move(inner)))});
}
}  // namespace

// The worker first, so it outlives this service and every continuation it runs.
AnalyticsService::AnalyticsService() { ServiceWorker::Current(); }

AnalyticsService& AnalyticsService::Current() { return engine::Runtime::Current().Service<AnalyticsService>(); }

void AnalyticsService::ThrowIfScripted(ServiceCall call, const char* what) const {
  if (script.Throws(call)) throw ServiceException(2, std::string(CallName(call)) + ": " + what);
}

void AnalyticsService::Schedule(const TaskScript& step, std::function<void()> answer) {
  if (step.outcome == TaskOutcome::Never) return;
  answers_.Schedule(step.delaySeconds, std::move(answer));
}

Task<DependencyStatus> AnalyticsService::CheckAndFixDependenciesAsync() {
  ++dependencyChecks_;
  ThrowIfScripted(ServiceCall::CheckDependencies, "scripted failure");
  if (script.noDependencyTask) return {};
  TaskSource<DependencyStatus> source;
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
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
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
  nonFatalReports_.emplace_back(error.what());
  nlohmann::ordered_json line;
  line["non_fatal"] = error.what();
  Journal(line);
}

Task<> AnalyticsService::SetDefaultsAsync(const RemoteDefaults& defaults) {
  ThrowIfScripted(ServiceCall::SetDefaults, "scripted failure");
  TaskSource<> source;
  const TaskScript step = script.setDefaults;
  Schedule(step, [this, source, step, defaults]() mutable {
    switch (step.outcome) {
      case TaskOutcome::Completed:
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

void AnalyticsService::Journal(const nlohmann::ordered_json& fields) {
  if (script.writeJournal) journal_.Append(fields);
}

}  // namespace sdk
