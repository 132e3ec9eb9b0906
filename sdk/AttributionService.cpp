/*
 * Takes the game's attribution calls, records them, and plays back the scripted conversion answer.
 * A start writes its journal line and, the first time with a live receiver, schedules one answer
 * in answers_; when due, it goes through the same Deliver methods that can be called directly.
 * Each delivery looks the receiver up again, so what counts is the receiver at that moment. For an
 * answer to be scheduled, initSDK has to come before the first startSDK.
 */
#include "sdk/AttributionService.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Object.hpp"

namespace sdk {

AttributionService& AttributionService::Current() { return engine::Runtime::Current().Service<AttributionService>(); }

void AttributionService::initSDK(const std::string& devKey, const std::string& appId,
                                 ConversionDataListener* listener) {
  init_ = Init{devKey, appId, listener != nullptr};
  listener_ = listener;
  // A plain receiver sets no token, so one left from an earlier engine object would make the new
  // receiver count as gone.
  listenerLife_.reset();
  if (const auto* object = dynamic_cast<const engine::Object*>(listener)) listenerLife_ = object->LifeToken();
}

void AttributionService::startSDK() {
  ++starts_;
  if (script.writeJournal) {
    nlohmann::ordered_json start;
    start["app_id"] = init_ ? init_->appId : "";
    start["dev_key_set"] = init_ && !init_->devKey.empty();
    start["debug"] = debug_;
    start["conversion_listener"] = init_ && init_->withListener;
    journal_.Append({{"start", start}});
  }
  // The count is already raised, so only the first start passes. A first start without a receiver
  // uses up that chance: one set before the second start gets no scheduled answer.
  if (!LiveListener() || starts_ > 1) return;
  switch (script.conversion) {
    case ConversionOutcome::Success:
      answers_.Schedule(script.conversionDelaySeconds, [this, data = script.conversionData] { DeliverConversionData(data); });
      break;
    case ConversionOutcome::Failure:
      answers_.Schedule(script.conversionDelaySeconds,
                        [this, error = script.conversionError] { DeliverConversionFailure(error); });
      break;
    case ConversionOutcome::Never: break;
  }
}

void AttributionService::sendEvent(const std::string& name, const AttributionValues& values) {
  if (starts_ == 0) {
    ++droppedEvents_;
    return;
  }
  events_.push_back({name, values});
  if (script.writeJournal) journal_.Append({{"event", name}, {"values", ToJson(values)}});
}

AttributionValues AttributionService::CallbackStringToDictionary(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which is not an object.
  // {"a":"x","n":1.5} becomes a=x and n=1.5; dump alone would keep the quotes around x.
  const auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  AttributionValues out;
  if (!parsed.is_object()) return out;
  for (const auto& [key, value] : parsed.items())
    out.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  return out;
}

ConversionDataListener* AttributionService::LiveListener() const {
  // An unset token means the lifetime cannot be seen here, so a plain receiver must outlive its
  // use or be replaced through initSDK.
  if (!listener_ || (listenerLife_ && listenerLife_->expired())) return nullptr;
  return listener_;
}

void AttributionService::DeliverConversionData(const std::string& data) {
  if (auto* listener = LiveListener(); listener && starts_ > 0) listener->onConversionDataSuccess(data);
}

void AttributionService::DeliverConversionFailure(const std::string& error) {
  if (auto* listener = LiveListener(); listener && starts_ > 0) listener->onConversionDataFail(error);
}

void AttributionService::DeliverAppOpenAttribution(const std::string& data) {
  if (auto* listener = LiveListener(); listener && starts_ > 0) listener->onAppOpenAttribution(data);
}

void AttributionService::DeliverAppOpenAttributionFailure(const std::string& error) {
  if (auto* listener = LiveListener(); listener && starts_ > 0) listener->onAppOpenAttributionFailure(error);
}

}  // namespace sdk
