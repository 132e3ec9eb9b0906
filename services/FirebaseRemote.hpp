#pragma once
// Remote configuration at start-up: the 36 tunable members of the game configuration that the remote
// service may override, under their property names. Init installs their live values as the service's
// defaults (through the gateway's readiness sequence); Get fetches (12 hours of cache, 2.5 s of
// time-out) and, on Success, copies every key back: each value is read in its member's kind, checked
// by the configuration, and the whole set is put in force at once and saved, so later launches keep
// it even when their fetch fails. Both routines are for the start-up to run to their end.
#include <span>

#include "engine/core/Routine.hpp"
#include "sdk/AnalyticsTypes.hpp"
#include "services/FirebaseStatus.hpp"

class FirebaseRemote {
 public:
  enum class Kind { Int, Float, Bool, Text };
  struct Key {
    const char* name;
    Kind kind;
  };

  static constexpr float kTimeOut = 2.5f;
  static constexpr int kCacheExpirationHours = 12;

  // In the order the defaults are handed over.
  static std::span<const Key> Keys();
  // The live values of the keys; empty without a configuration.
  static sdk::RemoteDefaults Defaults();

  static engine::Routine Init();
  static engine::Routine Get();
  // The fetch's outcome: on Success the fetched values go into the configuration, all or none.
  static void CopyBack(FirebaseStatus status);
};
