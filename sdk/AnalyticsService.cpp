#include "sdk/AnalyticsService.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/device/Application.hpp"

namespace sdk {

namespace {
// After the dispatcher's drain, so answers given in this pass reach main-thread continuations at
// the next frame start, as a real service's callbacks would.
constexpr int kAnswerOrder = -500;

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

double Now() { return engine::Runtime::Current().time().realtimeSinceStartup; }

nlohmann::ordered_json Stamp() {
  nlohmann::ordered_json line;
  line["time"] = std::round(Now() * 1000.0) / 1000.0;
  return line;
}
}  // namespace

AnalyticsService::AnalyticsService() {
  // The worker first, so it outlives this service and every continuation it runs.
  ServiceWorker::Current();
  systemId_ = engine::Runtime::Current().AddSystem(engine::FramePhase::FrameStart, kAnswerOrder, [this] { AnswerDue(); });
}

AnalyticsService::~AnalyticsService() { engine::Runtime::Current().RemoveSystem(systemId_); }

AnalyticsService& AnalyticsService::Current() { return engine::Runtime::Current().Service<AnalyticsService>(); }

std::string AnalyticsService::journalPath() const {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / kJournalFile).string();
}

void AnalyticsService::ThrowIfScripted(ServiceCall call, const char* what) const {
  if (script.Throws(call)) throw ServiceException(2, std::string(CallName(call)) + ": " + what);
}

void AnalyticsService::Schedule(const TaskScript& step, std::function<void()> answer) {
  if (step.outcome == TaskOutcome::Never) return;
  pending_.push_back({Now() + std::max(0.0f, step.delaySeconds) - 1e-9, std::move(answer)});
}

void AnalyticsService::AnswerDue() {
  if (pending_.empty()) return;
  const double now = Now();
  std::vector<PendingAnswer> due;
  std::erase_if(pending_, [&](PendingAnswer& p) {
    if (p.due > now) return false;
    due.push_back(std::move(p));
    return true;
  });
  for (PendingAnswer& p : due) engine::Runtime::Guard(p.answer);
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
  nlohmann::ordered_json line = Stamp();
  line["event"] = name;
  Journal(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsService::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  ThrowIfScripted(ServiceCall::LogEvent, "scripted failure");
  events_.push_back({name, parameters});
  nlohmann::ordered_json line = Stamp();
  line["event"] = name;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const Parameter& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  line["params"] = std::move(params);
  Journal(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  ThrowIfScripted(ServiceCall::SetUserProperty, "scripted failure");
  userProperties_.push_back({name, value});
  nlohmann::ordered_json line = Stamp();
  line["user_property"] = name;
  line["value"] = value;
  Journal(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsService::RecordException(const std::exception& error) {
  ThrowIfScripted(ServiceCall::RecordException, "scripted failure");
  nonFatalReports_.emplace_back(error.what());
  nlohmann::ordered_json line = Stamp();
  line["non_fatal"] = error.what();
  Journal(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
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

void AnalyticsService::Journal(std::string line) {
  if (!script.writeJournal) return;
  std::ofstream out(journalPath(), std::ios::app);
  out << line << '\n';
  out.flush();
  if (!out && !journalFailed_) {
    journalFailed_ = true;
    engine::Debug::LogWarning("analytics journal could not be written: " + journalPath());
  }
}

}  // namespace sdk
