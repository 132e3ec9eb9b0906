#pragma once
// The readiness and outcome vocabulary of the analytics and remote-configuration gateway, and the
// purchase funnel steps it reports. The names are part of log lines and event names.
#include <cstdint>
#include <string>

enum class FirebaseStatus : std::int32_t {
  UnAvailable = 0,
  Checking = 1,
  Available = 2,
  Initialing = 3,
  Initialized = 4,
  Getting = 5,
  Completed = 6,
  Faulted = 7,
  Canceled = 8,
  TimeOut = 9,
  NoInternet = 10,
  UnkownError = 11,
  Success = 12,
  Fetching = 13,
  Pending = 14,
};

enum class IAPStatus : std::int32_t { Show = 0, Click = 1, Success = 2, Failed = 3 };

std::string ToString(FirebaseStatus status);
std::string ToString(IAPStatus status);
