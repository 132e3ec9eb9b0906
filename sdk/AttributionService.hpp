#pragma once
// The attribution service stand-in. The game initialises it with its developer key, its application
// id and (optionally) a conversion-data receiver, then starts it; once started with a receiver the
// service answers the conversion request as the script says (data, a failure, or never) after the
// scripted delay, on the main thread at a frame start. In-app events are sent only once started;
// earlier ones are dropped and counted. Tests deliver any callback on demand.
//
// What the service would send is kept in memory for tests and, unless the script says otherwise,
// appended to "attribution.jsonl" in the persistent data folder, one JSON object a line:
//   {"time":0.2,"start":{"app_id":"","dev_key_set":true,"debug":false,"conversion_listener":true}}
//   {"time":0.7,"ad_revenue_start":{"debug":false}}
//   {"time":9.1,"ad_revenue":{"network":"ironsource","mediation":"ironsource","revenue":0.0012,
//                             "currency":"USD","params":{"country":"DE"}}}
//   {"time":9.1,"event":"af_revenue_tiktok","values":{"af_revenue":"0.001200"}}
// The developer key is a secret of the publisher's account: the journal says only whether one was set.
//
// One per runtime; main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "sdk/AdRevenueModule.hpp"
#include "sdk/AttributionTypes.hpp"
#include "sdk/DueAnswers.hpp"
#include "sdk/JsonJournal.hpp"

namespace sdk {

class AttributionService : public engine::RuntimeService {
 public:
  static constexpr const char* kJournalFile = "attribution.jsonl";

  struct Init {
    std::string devKey;
    std::string appId;
    bool withListener;
  };
  struct Event {
    std::string name;
    AttributionValues values;
  };

  AttributionService() : adRevenue_(script, journal_) {}
  AttributionService(const AttributionService&) = delete;
  AttributionService& operator=(const AttributionService&) = delete;

  static AttributionService& Current();

  // The service's calls.
  void waitForATTUserAuthorizationWithTimeoutInterval(int seconds) { attWaitSeconds_ = seconds; }
  void setIsDebug(bool on) { debug_ = on; }
  void initSDK(const std::string& devKey, const std::string& appId, ConversionDataListener* listener);
  void startSDK();
  void sendEvent(const std::string& name, const AttributionValues& values);
  // A callback text as the service's key-value map: the members of a JSON object, texts as they are
  // and other values as JSON; empty for anything that is not a JSON object.
  static AttributionValues CallbackStringToDictionary(const std::string& text);
  AdRevenueModule& adRevenue() { return adRevenue_; }

  // Calls the receiver now, as the service would; nothing without a live receiver or before the start.
  void DeliverConversionData(const std::string& data);
  void DeliverConversionFailure(const std::string& error);
  void DeliverAppOpenAttribution(const std::string& data);
  void DeliverAppOpenAttributionFailure(const std::string& error);

  AttributionScript script;

  // What the service received.
  std::optional<int> attWaitSeconds() const { return attWaitSeconds_; }
  bool debug() const { return debug_; }
  const std::optional<Init>& init() const { return init_; }
  int starts() const { return starts_; }
  const std::vector<Event>& events() const { return events_; }
  int droppedEvents() const { return droppedEvents_; }
  std::string journalPath() const { return journal_.path(); }

 private:
  ConversionDataListener* LiveListener() const;

  JsonJournal journal_{kJournalFile};
  DueAnswers answers_;
  AdRevenueModule adRevenue_;
  std::optional<int> attWaitSeconds_;
  bool debug_ = false;
  std::optional<Init> init_;
  ConversionDataListener* listener_ = nullptr;
  // Set when the receiver is an engine object: it expires with it.
  std::optional<std::weak_ptr<const void>> listenerLife_;
  int starts_ = 0;
  std::vector<Event> events_;
  int droppedEvents_ = 0;
};

}  // namespace sdk
