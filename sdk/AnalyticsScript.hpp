#pragma once
// How tests (and the executable's options) script the analytics service stand-in: when and how each
// asynchronous call answers, which calls throw, and whether the journal file is written. The default
// script is a healthy service that answers every call at the next frame start.
#include <algorithm>
#include <string>
#include <vector>

#include "sdk/AnalyticsTypes.hpp"
#include "sdk/RemoteConfigTypes.hpp"

namespace sdk {

enum class TaskOutcome { Completed, Canceled, Faulted, Never };

// One error of a faulted task: the service's own error type with its code, or a plain error.
struct ServiceError {
  int code = 0;
  std::string message;
  bool serviceOwn = true;
};

// How one asynchronous call ends. The answer arrives at the first frame start at least
// `delaySeconds` of real (unscaled) time after the call, so a time scale of 0 does not hold it up.
struct TaskScript {
  TaskOutcome outcome = TaskOutcome::Completed;
  float delaySeconds = 0.0f;
  // The errors of a faulted task; a faulted task with none given carries one service error.
  std::vector<ServiceError> errors;
};

enum class ServiceCall {
  CheckDependencies,
  EnableCollection,
  LogEvent,
  SetUserProperty,
  RecordException,
  SetDefaults,
  FetchRemote,
  ActivateRemote,
  ReadRemoteKeys,
};

struct AnalyticsScript {
  TaskScript dependencyCheck;
  DependencyStatus dependencyResult = DependencyStatus::Available;
  // The dependency check hands back no task at all.
  bool noDependencyTask = false;
  TaskScript setDefaults;
  // The remote-configuration fetch: when it ends (Never: it never does), and what the last-fetch
  // information then says. A fetch that succeeds takes the values of RemoteConfigSource.
  TaskScript fetch;
  LastFetchStatus fetchStatus = LastFetchStatus::Success;
  FetchFailureReason fetchFailureReason = FetchFailureReason::Error;
  std::int64_t throttledEndTime = 0;
  // The endpoint's transfer, in seconds.
  int requestTimeoutSeconds = 10;
  TaskScript activate;
  // Calls that throw a ServiceException at once.
  std::vector<ServiceCall> throwOn;
  // Append what the game reports to the journal file in the persistent data folder.
  bool writeJournal = true;

  bool Throws(ServiceCall call) const { return std::find(throwOn.begin(), throwOn.end(), call) != throwOn.end(); }
};

}  // namespace sdk
