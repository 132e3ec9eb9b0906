#pragma once
// How tests (and the executable) script an ad network stand-in: how each load ends, what happens on
// screen once an ad is shown, and on which thread the network raises its events. The defaults suit
// the executable: every load fills half a second later, every ad is watched to its end in two seconds
// and is paid for, and the events come on the main thread.
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

// Where a network raises its events: inside the frame loop on the main thread, or on the stand-ins'
// worker thread, as a real SDK does from its own threads.
enum class CallbackThread { Main, Worker };

// How one load ends, `delaySeconds` of real time after the request.
struct AdLoadScript {
  bool fills = true;
  float delaySeconds = 0.5f;
  int errorCode = 509;
  std::string errorMessage = "No fill.";
  // Real seconds after the load at which the loaded ad can no longer be shown (it expired).
  float showableSeconds = 3600.0f;
};

// What happens once an ad is on screen: its steps, each `atSeconds` of real time after the show.
struct AdShowStep {
  enum class Kind { Opened, Impression, Paid, Reward, Closed, Failed };
  Kind kind;
  float atSeconds = 0.0f;
};

struct AdShowScript {
  std::vector<AdShowStep> steps;
  std::string failMessage = "The ad could not be shown.";
  int failCode = 1022;
  // The paid impression's value: micro-units of `currency` (AdMob) or US dollars (IronSource).
  long long valueMicros = 2500;
  std::string currency = "USD";

  // Watched to the end: opened, impression and paid at once, the reward and the close after `seconds`.
  static AdShowScript Completed(float seconds = 2.0f);
  // Closed by the player before the impression counted or the reward came.
  static AdShowScript ClosedEarly(float seconds = 1.0f);
  // The network fails to put the ad on screen.
  static AdShowScript Failed(float seconds = 0.1f);
  // The network reports the reward only after the close.
  static AdShowScript RewardAfterClose(float seconds = 1.0f);
};

// A queue of scripted outcomes in front of a default: each use takes the next queued one, or the
// default once the queue is empty.
template <class T>
struct ScriptQueue {
  ScriptQueue() = default;
  explicit ScriptQueue(T defaultOutcome) : fallback(std::move(defaultOutcome)) {}

  T fallback{};
  std::deque<T> queued;

  void Push(T next) { queued.push_back(std::move(next)); }
  T Next() {
    if (queued.empty()) return fallback;
    T next = std::move(queued.front());
    queued.pop_front();
    return next;
  }
};

}  // namespace sdk
