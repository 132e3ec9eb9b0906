/*
 * Brings the analytics service up and sends the game's events, user properties and errors to it.
 * DoCheckStatus has to run first: it checks dependencies, enables collection, which moves the
 * analytic status to Initialized, and then sets the remote-configuration defaults. Until then the
 * sending methods warn and drop their calls. General events pass Dropped and get their names, keys
 * and texts converted here; the fixed events pass Ready and leave through SendDirect. The part
 * statuses are shared statics, while the dependency status lives in a word shared with the worker
 * thread.
 */
#include "services/FirebaseManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PerRuntime.hpp"
#include "engine/core/Time.hpp"
#include "engine/device/Application.hpp"
#include "engine/text/Utf8.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "framework/PersistentSingleton.hpp"
#include "framework/StringExtend.hpp"
#include "sdk/AnalyticsService.hpp"
#include "services/DataHubLink.hpp"
#include "services/DebugMode.hpp"

namespace {
using engine::Debug;

struct Statics {
  FirebaseStatus analyticStatus = FirebaseStatus::Initialing;
  FirebaseStatus remoteStatus = FirebaseStatus::Initialing;
  FirebaseStatus messageStatus = FirebaseStatus::Initialing;
  sdk::RemoteDefaults defaultRemoteConfig;
  engine::Ref<FirebaseManager> instance;
};

Statics& statics() { return engine::PerRuntime<Statics>::Get(); }

std::string Tagged(std::string_view text) { return std::string(FirebaseManager::TAG) + std::string(text); }

sdk::AnalyticsService& Service() { return sdk::AnalyticsService::Current(); }

// A general-path value as the service takes it.
sdk::Parameter::Value ServiceValue(const AnalyticsValue& v) {
  switch (v.kind()) {
    case AnalyticsValue::Kind::Float:
    case AnalyticsValue::Kind::Double: return v.number();
    case AnalyticsValue::Kind::Int32:
    case AnalyticsValue::Kind::Int64: return v.integer();
    case AnalyticsValue::Kind::Text:
      // Text is cut to length before it becomes an id; an empty text skips both steps.
      if (!v.text().empty())
        return StringExtend::RegexToId(engine::text::FirstCharacters(v.text(), FirebaseManager::kMaxTextValueLength));
      return v.text();
    // Display text goes out unchanged, so a boolean stays "True". LogEvent drops absent values
    // before they get here.
    case AnalyticsValue::Kind::Other:
    case AnalyticsValue::Kind::Absent: break;
  }
  return v.text();
}
}  // namespace

// ---- the component ----

void FirebaseManager::Awake() {
  try {
    ClaimPersistentInstance(statics().instance, this);
  } catch (const std::exception& e) {
    Debug::LogError(Tagged("Exception: ") + e.what());
  }
}

void FirebaseManager::OnDestroy() {
  if (statics().instance == this) statics().instance.reset();
}

// These references are for the main thread; the worker thread writes only the word behind Status.
FirebaseStatus& FirebaseManager::AnalyticStatus() { return statics().analyticStatus; }
FirebaseStatus& FirebaseManager::RemoteStatus() { return statics().remoteStatus; }
FirebaseStatus& FirebaseManager::MessageStatus() { return statics().messageStatus; }
sdk::RemoteDefaults& FirebaseManager::DefaultRemoteConfig() { return statics().defaultRemoteConfig; }
// Profiles that tools build without a game reach the gateway too: they find none.
FirebaseManager* FirebaseManager::instance() { return engine::PerRuntime<Statics>::Peek().instance.get(); }

FirebaseStatus FirebaseManager::Status() {
  const FirebaseManager* self = instance();
  return self ? self->status_->load() : FirebaseStatus::Faulted;
}

void FirebaseManager::SetStatus(FirebaseStatus status) {
  if (FirebaseManager* self = instance()) self->status_->store(status);
}

bool FirebaseManager::IsConnected() {
  const engine::NetworkReachability r = engine::Application::internetReachability();
  return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void FirebaseManager::LogStatus() {
  Debug::Log("------------------\nFirebase Status: " + ToString(Status()) + "\nAnalytic Status: " +
             ToString(AnalyticStatus()) + "\nRemote Status: " + ToString(RemoteStatus()) +
             "\nMessage Status: " + ToString(MessageStatus()) + "\n" + DataHubLink::GameConfigJson());
}

// ---- the general event path ----

namespace {
// The drop rules of every event, with their warnings; the developer mode drops silently.
bool Dropped(const std::string& eventName) {
  if (!FirebaseManager::instance()) {
    Debug::LogWarning(Tagged("NULL"));
    return true;
  }
  if (FirebaseManager::AnalyticStatus() != FirebaseStatus::Initialized) {
    Debug::LogWarning(Tagged("AnalyticStatus: ") + ToString(FirebaseManager::AnalyticStatus()) + " " + eventName);
    return true;
  }
  if (eventName.empty()) {
    Debug::LogWarning("eventName IsNullOrEmpty");
    return true;
  }
  // Tested last, so the warnings above still appear while the developer mode is on.
  return DebugMode::IsOn();
}
}  // namespace

void FirebaseManager::LogEvent(const std::string& eventName) {
  if (Dropped(eventName)) return;
  try {
    // The cut comes after the conversion, so kMaxNameLength limits the name that is sent, not the
    // one passed in.
    Service().LogEvent(engine::text::FirstCharacters(StringExtend::RegexToId(eventName), kMaxNameLength));
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void FirebaseManager::LogEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  if (Dropped(eventName)) return;
  try {
    const std::string name = engine::text::FirstCharacters(StringExtend::RegexToId(eventName), kMaxNameLength);
    std::vector<sdk::Parameter> sent;
    // An upper bound, since absent values are left out. If all are absent the event still goes
    // out, with an empty list.
    sent.reserve(parameters.size());
    for (const auto& [key, value] : parameters) {
      if (value.absent()) continue;  // an empty key is a key, and goes as it is
      sent.push_back({StringExtend::RegexToId(key), ServiceValue(value)});
    }
    Service().LogEvent(name, sent);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void FirebaseManager::SetUser(const std::string& title, const AnalyticsValue& property) {
  if (!instance()) return Debug::LogWarning(Tagged("NULL"));
  // Both causes share one warning: a line that shows Initialized means the value was absent.
  if (property.absent() || AnalyticStatus() != FirebaseStatus::Initialized)
    return Debug::LogWarning(Tagged("AnalyticStatus: ") + ToString(AnalyticStatus()));
  try {
    // Title and value go out without id conversion or cutting, unlike event parameters: 0.5 is
    // sent as the text "0.5".
    const std::string value = property.DisplayText();
    Service().SetUserProperty(title, value);
    Debug::Log(Tagged("SetUser: ") + title + " property: " + value);
  } catch (const std::exception& e) {
    Debug::LogError(Tagged("SetUser: ") + e.what());
  }
}

// ---- direct events ----

bool FirebaseManager::Ready() {
  // Checks the instance and the analytic status only; the event name and the developer mode are
  // tested in Dropped, for general events.
  if (!instance()) {
    Debug::LogWarning(Tagged("NULL"));
    return false;
  }
  if (AnalyticStatus() != FirebaseStatus::Initialized) {
    Debug::LogWarning(Tagged("AnalyticStatus: ") + ToString(AnalyticStatus()));
    return false;
  }
  return true;
}

// Name and parameters go out as given, so callers convert texts to ids themselves. A standard
// exception from the service ends here as a log entry.
void FirebaseManager::SendDirect(const std::string& name, const std::vector<sdk::Parameter>& parameters) {
  try {
    Service().LogEvent(name, parameters);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void FirebaseManager::LogIAP(const std::string& productId, IAPStatus status, const std::string& localizedPrice,
                             const std::string& isoCurrencyCode) {
  // An empty product id, or a missing profile or current level, drops the purchase without a
  // warning.
  if (!Ready() || productId.empty()) return;
  const std::optional<DataHubLink::ProfileTotals> profile = DataHubLink::Profile();
  if (!profile || !DataHubLink::HasCurrentLevel()) return;

  // The part after the last dot, when the id has one.
  const std::size_t dot = productId.rfind('.');
  // "com.shop.coins" gives "coins"; "coins" without a dot and "coins." with nothing after it both
  // give an empty suffix.
  const std::string suffix = dot == std::string::npos ? std::string() : productId.substr(dot + 1);

  const std::vector<sdk::Parameter> parameters{
      {"product_id", productId},
      {"localized_price", localizedPrice},
      {"iso_currency_code", isoCurrencyCode},
      {"total_play", profile->totalPlay},
      {"total_complete", profile->totalComplete},
      {"soft_currency", profile->softCurrency},
      {"hard_currency", profile->hardCurrency},
  };
  // One call sends two events with the same parameters, first by status alone, then by status and
  // suffix; the second goes out even when the suffix is empty.
  SendDirect(AnalyticsEvents::PurchaseEvent(ToString(status)), parameters);
  SendDirect(AnalyticsEvents::PurchaseEvent(ToString(status), suffix), parameters);
}

void FirebaseManager::LogVirtualCurrency(const char* eventName, int value, const std::string& currencyName,
                                         std::string_view currencyType, const std::string& item, int level) {
  if (!Ready()) return;
  // SendDirect handles the service's exceptions; this block covers the id conversions, which run
  // while the list is built.
  try {
    SendDirect(eventName, {
                              {sdk::AnalyticsNames::kParameterValue, std::int64_t{value}},
                              {sdk::AnalyticsNames::kParameterVirtualCurrencyName, StringExtend::RegexToId(currencyName)},
                              {"currency_type", StringExtend::RegexToId(currencyType)},
                              {sdk::AnalyticsNames::kParameterItemName, StringExtend::RegexToId(item)},
                              {sdk::AnalyticsNames::kParameterLevel, std::int64_t{level}},
                          });
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void FirebaseManager::LogEarnVirtualCurrency(int value, const std::string& currencyName, std::string_view currencyType,
                                             const std::string& sourceItem, int level) {
  LogVirtualCurrency(AnalyticsEvents::VIRTUAL_CURRENCY_EARN, value, currencyName, currencyType, sourceItem, level);
}

// The amount is passed as given, with no change of sign; the event name alone tells spending from
// earning.
void FirebaseManager::LogSpendVirtualCurrency(int value, const std::string& currencyName, std::string_view currencyType,
                                              const std::string& item, int level) {
  LogVirtualCurrency(AnalyticsEvents::VIRTUAL_CURRENCY_SPEND, value, currencyName, currencyType, item, level);
}

void FirebaseManager::LogLevel(const char* eventName, int level, const std::string& levelName,
                               const std::string& character, const std::string& gameMode, int userLevel) {
  if (!Ready()) return;
  try {
    std::vector<sdk::Parameter> parameters{
        {sdk::AnalyticsNames::kParameterLevel, std::int64_t{level}},
        {sdk::AnalyticsNames::kParameterLevelName, StringExtend::RegexToId(levelName)},
    };
    // Level and level name are sent even when 0 or empty, the rest only when filled. With
    // userLevel 0, no character and mode "Race", the event carries three parameters: level, level
    // name and game_mode.
    if (userLevel > 0) parameters.push_back({"user_level", std::int64_t{userLevel}});
    if (!character.empty())
      parameters.push_back({sdk::AnalyticsNames::kParameterCharacter, StringExtend::RegexToId(character)});
    if (!gameMode.empty()) parameters.push_back({"game_mode", StringExtend::RegexToId(gameMode)});
    SendDirect(eventName, parameters);
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
}

void FirebaseManager::LogLevelUp(int level, const std::string& levelName, const std::string& character,
                                 const std::string& gameMode, int userLevel) {
  LogLevel(sdk::AnalyticsNames::kEventLevelUp, level, levelName, character, gameMode, userLevel);
}

void FirebaseManager::LogLevelStart(int level, const std::string& levelName, const std::string& character,
                                    const std::string& gameMode, int userLevel) {
  LogLevel(sdk::AnalyticsNames::kEventLevelStart, level, levelName, character, gameMode, userLevel);
}

void FirebaseManager::LogLevelEnd(int level, const std::string& levelName, const std::string& character,
                                  const std::string& gameMode, int userLevel) {
  LogLevel(sdk::AnalyticsNames::kEventLevelEnd, level, levelName, character, gameMode, userLevel);
}

void FirebaseManager::LogException(const std::exception& error) {
  if (!Ready()) return;
  try {
    // The error goes to the service alone. The local log gets an entry only if recording throws,
    // and then for that second exception.
    Service().RecordException(error);
  } catch (const std::exception& e) {
    // The qualifier matters: an unqualified LogException would call this method again.
    Debug::LogException(e);
  }
}

void FirebaseManager::LogATTrackingStatus() { Ready(); }

// ---- readiness ----

FirebaseStatus FirebaseManager::SetDefaultsOutcome(const std::string& operation, const sdk::Task<>& task) {
  // Cancelled and faulted are tested first because IsCompleted is true for them too, and they
  // would otherwise end as Completed.
  if (task.IsCanceled()) {
    Debug::Log(operation + " Canceled");
    return FirebaseStatus::Canceled;
  }
  if (task.IsFaulted()) {
    Debug::Log(operation + " Encounted an error");
    if (const auto fault = task.Exception()) {
      const sdk::AggregateError flat = fault->Flatten();
      for (const std::exception_ptr& error : flat.InnerExceptions()) {
        // Rethrowing reveals the type behind the exception_ptr. Catch clauses are tried in order,
        // so the error type that carries a code stands before the general one.
        try {
          std::rethrow_exception(error);
        } catch (const sdk::ServiceException& e) {
          Debug::LogError("Error." + std::to_string(e.ErrorCode()) + ": " + e.what());
        } catch (const std::exception& e) {
          Debug::LogError(e.what());
        } catch (...) {
          Debug::LogError("unknown error");
        }
      }
    }
    return FirebaseStatus::Faulted;
  }
  if (!task.IsCompleted()) return FirebaseStatus::Initialing;
  Debug::Log(operation + " Completed");
  return FirebaseStatus::Completed;
}

// The defaults are taken by value because the routine is suspended across frames, and a reference
// could outlive the caller's object.
engine::Routine FirebaseManager::DoCheckStatus(sdk::RemoteDefaults defaults, float timeOut) {
  FirebaseManager* self = instance();
  if (!self) {
    Debug::LogError(Tagged("NULL"));
    co_return;
  }

  // 1. Dependencies. The answer comes on the worker thread, which writes only the shared status
  //    word; a check that cannot succeed ends the wait at once with UnAvailable.
  float elapsed = 0.0f;
  // The routine and the callback hold the status word itself, so both can finish after the
  // component is destroyed; self is not used past this line.
  const std::shared_ptr<StatusWord> status = self->status_;
  // Stored before the check starts: set afterwards, it could overwrite an answer the worker had
  // already given, and the wait would run to its time-out.
  status->store(FirebaseStatus::Checking);
  Debug::Log(Tagged("CheckDependencies: Checking"));
  try {
    const sdk::Task<sdk::DependencyStatus> check = Service().CheckAndFixDependenciesAsync();
    // An empty task has no state to attach a continuation to, so no answer would come.
    if (!check) {
      Debug::LogError(Tagged("CheckDependencies: task NULL"));
      status->store(FirebaseStatus::UnAvailable);
    } else {
      check.ContinueWith([status](const sdk::Task<sdk::DependencyStatus>& task) {
        if (task.IsCanceled() || task.IsFaulted()) {
          Debug::LogError(Tagged("CheckDependencies: ") + (task.IsCanceled() ? "Canceled" : "Faulted"));
          status->store(FirebaseStatus::UnAvailable);
          return;
        }
        // Read only after the test above, since a cancelled or faulted task gives a default value
        // that could pass for a real answer.
        const sdk::DependencyStatus result = task.Result();
        const std::string line = Tagged("CheckDependencies: ") + std::string(sdk::ToString(result));
        if (result == sdk::DependencyStatus::Available) {
          status->store(FirebaseStatus::Available);
          Debug::Log(line);
        } else {
          Debug::LogError(line);
          status->store(FirebaseStatus::UnAvailable);
        }
      });
    }
  } catch (const std::exception& e) {
    Debug::LogError(Tagged("CheckDependencies: ") + e.what());
    status->store(FirebaseStatus::UnAvailable);
  }
  // Unscaled time keeps slow motion from stretching the limit. With timeOut 1 and frames of 0.25 s
  // the loop gives up after four frames. A later answer still changes the status word, but this
  // routine has ended by then and the steps below stay undone.
  while (status->load() == FirebaseStatus::Checking && elapsed < timeOut) {
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // Without available dependencies analytics and remote configuration stay off for the run.
  if (status->load() != FirebaseStatus::Available || !instance()) co_return;

  // 2. Collection.
  AnalyticStatus() = FirebaseStatus::Initialing;
  Debug::Log(Tagged("Analytics Initialing"));
  try {
    Service().SetAnalyticsCollectionEnabled(true);
    // Set only once enabling has returned; from here on Dropped and Ready can let events through.
    AnalyticStatus() = FirebaseStatus::Initialized;
    Debug::Log(Tagged("Analytics Initialized"));
  } catch (const std::exception& e) {
    Debug::LogError(Tagged("Analytics Initialized ") + e.what() + "\n");
    AnalyticStatus() = FirebaseStatus::UnkownError;
  }

  // 3. Remote-configuration defaults; the outcome arrives on the main thread, possibly after the wait.
  if (defaults.empty()) co_return;
  DefaultRemoteConfig() = defaults;
  // Reset before the call, as a Completed left from an earlier run would end the wait below at
  // once.
  RemoteStatus() = FirebaseStatus::Initialing;
  Debug::Log(Tagged("RemoteConfig Initialing"));
  try {
    // The callback captures nothing and writes a static, so it may arrive after the routine has
    // ended or the component is gone.
    Service().SetDefaultsAsync(defaults).ContinueWithOnMainThread([](const sdk::Task<>& task) {
      RemoteStatus() = SetDefaultsOutcome(Tagged("RemoteConfig SetDefaultsAsync"), task);
    });
  } catch (const std::exception& e) {
    RemoteStatus() = FirebaseStatus::Faulted;
    Debug::LogError(Tagged("RemoteConfig Initialized ") + e.what() + "\n");
  }
  // The second wait gets its own full limit, so the routine can take about twice timeOut. If it
  // runs out, the status stays Initialing until the callback replaces it.
  elapsed = 0.0f;
  while (RemoteStatus() == FirebaseStatus::Initialing && elapsed < timeOut) {
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
}
