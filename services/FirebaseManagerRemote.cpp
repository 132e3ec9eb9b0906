// The gateway's remote-configuration fetch and typed readers.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Saturate.hpp"
#include "engine/text/DateTimeFormat.hpp"
#include "engine/text/NumberFormat.hpp"
#include "engine/text/NumberParse.hpp"
#include "framework/AnalyticsEvents.hpp"
#include "sdk/AnalyticsService.hpp"
#include "services/DebugMode.hpp"
#include "services/FirebaseManager.hpp"

namespace {
using engine::Debug;

// Puts the gateway's TAG before the text: Tagged("NULL") gives "Firebase NULL".
std::string Tagged(std::string_view text) { return std::string(FirebaseManager::TAG) + std::string(text); }

sdk::AnalyticsService& Service() { return sdk::AnalyticsService::Current(); }

// Goes through LogEvent, so its guards apply here too: before analytics readiness or in developer
// mode the event is dropped and the fetch carries on.
void LogFetchEvent(FirebaseStatus status) { FirebaseManager::LogEvent(AnalyticsEvents::FetchRemoteDataEvent(ToString(status))); }

// The outcome of the last fetch, with its error line.
FirebaseStatus MapLastFetch(const sdk::ConfigInfo& info) {
  switch (info.lastFetchStatus) {
    case sdk::LastFetchStatus::Success: return FirebaseStatus::Success;
    case sdk::LastFetchStatus::Failure:
      switch (info.lastFetchFailureReason) {
        case sdk::FetchFailureReason::Throttled:
          Debug::LogError(Tagged("DoFetchRemoteData LastFetchStatus.Failure: Throttled -> until ") +
                          engine::text::FormatDateTime(info.throttledEndTime));
          // A throttled fetch shares this status with the routine's own time-out, so the receiver
          // cannot tell the two apart by the status; the log lines differ.
          return FirebaseStatus::TimeOut;
        case sdk::FetchFailureReason::Error:
          Debug::LogError(Tagged("DoFetchRemoteData LastFetchStatus.Failure:  Error -> Unknown reason"));
          return FirebaseStatus::UnkownError;
        default:
          Debug::LogError(Tagged("DoFetchRemoteData LastFetchStatus.Failure: ") +
                          std::string(sdk::ToString(info.lastFetchFailureReason)));
          return FirebaseStatus::UnAvailable;
      }
    case sdk::LastFetchStatus::Pending:
      Debug::LogError(Tagged("DoFetchRemoteData Latest Fetch call still pending."));
      return FirebaseStatus::Pending;
  }
  // Reached only by a status outside the three cases above, so such a value still yields an
  // outcome.
  Debug::LogError(Tagged("DoFetchRemoteData Unkown ") + std::string(sdk::ToString(info.lastFetchStatus)));
  return FirebaseStatus::UnAvailable;
}

void LogFetchException(const std::exception& e) {
  // The pointer form of the cast gives null on a mismatch instead of throwing, so it serves as a
  // plain type test.
  if (dynamic_cast<const sdk::ServiceException*>(&e))
    Debug::LogError(Tagged("DoFetchRemoteData FirebaseException: ") + e.what());
  else
    Debug::LogError(Tagged("DoFetchRemoteData Exception: ") + e.what());
}

// The first error inside a faulted task, flattened.
void LogTaskFault(const sdk::Task<>& task) {
  const auto fault = task.Exception();
  if (!fault) return;
  const sdk::AggregateError flat = fault->Flatten();
  for (const std::exception_ptr& error : flat.InnerExceptions()) {
    // An exception_ptr cannot be inspected directly; rethrowing it recovers the type that
    // LogFetchException distinguishes. The catch-all keeps an error not derived from
    // std::exception from leaving the continuation.
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      LogFetchException(e);
    } catch (...) {
      Debug::LogError(Tagged("DoFetchRemoteData Exception: unknown error"));
    }
    return;
  }
}

// Must run after activation. It lists the key values in the log before handing over Success, and
// an exception from the service or the callback goes to the caller's try block.
void OnActivated(const FirebaseManager::FetchCallback& callback) {
  const sdk::ConfigInfo& info = Service().Info();
  Debug::Log(Tagged("DoFetchRemoteData Remote data loaded and ready (last fetch time ") +
             engine::text::FormatDateTime(info.fetchTime) + ").");
  std::string values = Tagged("DoFetchRemoteData");
  for (const std::string& key : Service().Keys()) values += "\n" + key + ": " + Service().GetValue(key).StringValue();
  Debug::Log(values);
  callback(FirebaseStatus::Success);
}

// Reads `key` when the service knows it; otherwise warns and gives none.
template <class Read>
auto ReadKnown(const std::string& key, Read read) -> std::optional<decltype(read(sdk::ConfigValue()))> {
  // Membership is tested before reading, so a known key with an empty value is read as it stands
  // and not mistaken for an unknown one.
  const std::vector<std::string> keys = Service().Keys();
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
    Debug::LogWarning("-------> " + Tagged("Remote: ") + key + " NOT FOUND");
    return std::nullopt;
  }
  return read(Service().GetValue(key));
}

// Two paths lead to the default: an unknown key leaves the optional empty, and a reader that
// throws lands in the catch. T is the type of defaultValue, and taggedError only chooses the
// wording of the error line.
template <class T, class Read>
T ReadOr(const std::string& key, T defaultValue, bool taggedError, Read read) {
  try {
    return ReadKnown(key, read).value_or(defaultValue);
  } catch (const std::exception& e) {
    Debug::LogError(taggedError ? "-------> " + Tagged("Remote: ") + key + " Exception: " + e.what()
                                : key + " Exception: " + e.what());
    Debug::LogException(e);
    return defaultValue;
  }
}
}  // namespace

// The callback must hold a callable, since an empty std::function throws when invoked. Both it and
// the numbers are taken by value, so they live in the routine's frame across the waits.
engine::Routine FirebaseManager::DoFetchRemoteData(FetchCallback callback, int cacheExpirationHours, float timeOut) {
  Debug::Log(Tagged("DoFetchRemoteData"));
  if (!instance()) {
    Debug::LogError(Tagged("NULL"));
    callback(FirebaseStatus::Faulted);
    co_return;
  }
  // Without installed defaults there is nothing the copy could trust; the caller still gets its one answer.
  if (RemoteStatus() != FirebaseStatus::Completed) {
    Debug::LogError(Tagged("DoFetchRemoteData RemoteStatus ") + ToString(RemoteStatus()));
    callback(FirebaseStatus::Faulted);
    co_return;
  }
  LogFetchEvent(FirebaseStatus::Checking);
  if (!IsConnected()) {
    Debug::LogError(Tagged("DoFetchRemoteData NoInternet"));
    // This moves RemoteStatus off Completed, as do the other outcomes below. A further fetch
    // therefore reports Faulted until the status is Completed again.
    RemoteStatus() = FirebaseStatus::NoInternet;
    callback(RemoteStatus());
    LogFetchEvent(RemoteStatus());
    co_return;
  }

  float elapsed = 0.0f;
  // Must precede FetchAsync, which can report a failure before it returns; the lambda below would
  // ignore that outcome if the status were not yet Fetching.
  RemoteStatus() = FirebaseStatus::Fetching;
  LogFetchEvent(FirebaseStatus::Fetching);
  // Only the first outcome, and only while still fetching, reaches the caller.
  FetchAsync(
      [callback](FirebaseStatus outcome) {
        if (RemoteStatus() != FirebaseStatus::Fetching) {
          Debug::Log(Tagged("DoFetchRemoteData late outcome ignored: ") + ToString(outcome));
          return;
        }
        // Written before the callback runs, so the callback sees the new status and a second
        // outcome finds the gate shut. If the callback throws during OnActivated, the UnkownError
        // reported from the catch there is thus only logged.
        RemoteStatus() = outcome;
        callback(outcome);
        LogFetchEvent(RemoteStatus());
      },
      cacheExpirationHours);

  // Real time, so that a paused or slowed game cannot hold the start-up.
  while (elapsed < timeOut && RemoteStatus() == FirebaseStatus::Fetching) {
    // The frame's time is added before the wait. With a timeOut of 1 and frames of 0.4 seconds,
    // elapsed goes 0.4, 0.8, 1.2, and the loop ends after three frames. A timeOut of zero waits
    // for no frame.
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // The lambda has already delivered the outcome, so calling the callback here would answer twice.
  if (RemoteStatus() != FirebaseStatus::Fetching) co_return;
  Debug::LogError(Tagged("DoFetchRemoteData TimeOut ") + engine::text::ToString(elapsed, "0.0"));
  RemoteStatus() = FirebaseStatus::TimeOut;
  callback(RemoteStatus());
  LogFetchEvent(FirebaseStatus::TimeOut);
}

// RemoteStatus must be Fetching while this runs: otherwise a successful fetch ends without calling
// the callback, though failures still reach it. The continuations hold their own copies of the
// callback, because they can outlive the routine that started them.
void FirebaseManager::FetchAsync(FetchCallback callback, int cacheExpirationHours) {
  try {
    // Developer mode replaces the caller's cache period with zero hours.
    const int hours = DebugMode::IsOn() ? 0 : cacheExpirationHours;
    Service().FetchAsync(hours).ContinueWithOnMainThread([callback](const sdk::Task<>& task) {
      // The continuation can run after the outer try block has been left, so it catches its own
      // exceptions; the activation step below does so for the same reason.
      try {
        if (task.IsCompletedSuccessfully())
          Debug::Log(Tagged("DoFetchRemoteData Fetch completed successfully!"));
        else
          Debug::LogWarning(Tagged("DoFetchRemoteData Fetch ") + (task.IsCanceled() ? "canceled" : "faulted"));
        if (task.IsFaulted()) LogTaskFault(task);
        // The outcome comes from the service's record of the last fetch; the task's own state only
        // affects the log lines above.
        const FirebaseStatus outcome = MapLastFetch(Service().Info());
        if (outcome != FirebaseStatus::Success) return callback(outcome);
        // A success after the time-out is neither activated nor delivered.
        if (RemoteStatus() != FirebaseStatus::Fetching) return;
        // The status stays Fetching during activation, so the routine's time-out still covers this
        // step. Success is reported only from OnActivated, so a receiver that reads values at once
        // finds them activated.
        Service().ActivateAsync().ContinueWithOnMainThread([callback](const sdk::Task<bool>& activated) {
          try {
            // Throwing sends a canceled or faulted activation through the same catch as other
            // errors, ending as UnkownError.
            if (!activated.IsCompletedSuccessfully()) throw std::runtime_error("activation did not complete");
            OnActivated(callback);
          } catch (const std::exception& e) {
            LogFetchException(e);
            callback(FirebaseStatus::UnkownError);
          }
        });
      } catch (const std::exception& e) {
        LogFetchException(e);
        callback(FirebaseStatus::UnkownError);
      }
    });
  } catch (const std::exception& e) {
    LogFetchException(e);
    callback(FirebaseStatus::UnkownError);
  }
}

std::string FirebaseManager::RemoteGetValueString(const std::string& key, const std::string& defaultValue) {
  return ReadOr(key, defaultValue, false, [](const sdk::ConfigValue& v) { return v.StringValue(); });
}

std::int32_t FirebaseManager::RemoteGetValueInt(const std::string& key, std::int32_t defaultValue) {
  return ReadOr(key, defaultValue, false, [&key](const sdk::ConfigValue& v) {
    const std::int64_t wide = v.LongValue();
    // For example, 3000000000 is held at 2147483647; the comparison with the wide value then
    // differs and triggers the warning.
    const std::int32_t held = engine::SaturateInt32(wide);
    if (held != wide)
      Debug::LogWarning("-------> " + Tagged("Remote: ") + key + " " + std::to_string(wide) +
                        " is beyond the 32-bit range; " + std::to_string(held) + " is used");
    return held;
  });
}

bool FirebaseManager::RemoteGetValueBoolean(const std::string& key, bool defaultValue) {
  return ReadOr(key, defaultValue, true, [](const sdk::ConfigValue& v) { return v.BooleanValue(); });
}

float FirebaseManager::RemoteGetValueFloat(const std::string& key, float defaultValue) {
  return ReadOr(key, defaultValue, true, [](const sdk::ConfigValue& v) {
    // The text is parsed as a float first. Only when that fails is the service's double conversion
    // tried, and if that throws, ReadOr returns the default.
    if (const auto parsed = engine::text::TryParseSingle(v.StringValue(), engine::text::NumberStyles::Float)) return *parsed;
    const double wide = v.DoubleValue();
    // Beyond the float range reads as an infinity, which the configuration refuses.
    if (std::fabs(wide) > std::numeric_limits<float>::max()) return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(wide > 0 ? 1 : -1));
    // A NaN fails the comparison above and stays NaN; any other value here lies within float
    // range, where the cast only rounds.
    return static_cast<float>(wide);
  });
}

std::optional<std::vector<std::uint8_t>> FirebaseManager::RemoteGetValueArray(const std::string& key) {
  // The reader itself returns an optional, so ReadKnown wraps it twice and value_or removes the
  // outer layer. An unknown key or a failed read gives an empty optional, whereas a known key with
  // no bytes can give an empty vector.
  return ReadOr(key, std::optional<std::vector<std::uint8_t>>(), false,
                [](const sdk::ConfigValue& v) -> std::optional<std::vector<std::uint8_t>> { return v.ByteArrayValue(); });
}
