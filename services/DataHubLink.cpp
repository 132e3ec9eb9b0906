/*
 * Answers the services' questions about the player's data through the hub wired at the time of the
 * call, with a fixed fallback when there is none.
 */
#include "services/DataHubLink.hpp"

#include "framework/Wiring.hpp"

namespace {

DataHubLink* Hub() { return Wiring<DataHubLink>::Get(); }

}  // namespace

std::optional<DataHubLink::ProfileTotals> DataHubLink::Profile() {
  DataHubLink* hub = Hub();
  return hub ? hub->profileTotals() : std::nullopt;
}

bool DataHubLink::HasCurrentLevel() {
  DataHubLink* hub = Hub();
  return hub && hub->hasCurrentLevel();
}

std::string DataHubLink::GameConfigJson() {
  DataHubLink* hub = Hub();
  // The JSON literal null, so the text still parses as JSON.
  return hub ? hub->gameConfigJson() : std::string("null");
}

bool DataHubLink::AddNitro(int amount) {
  DataHubLink* hub = Hub();
  return hub && hub->addNitro(amount);
}

int DataHubLink::BundleVersion() {
  DataHubLink* hub = Hub();
  return hub ? hub->bundleVersion() : 0;
}

engine::Event<>* DataHubLink::OnLoaded() {
  DataHubLink* hub = Hub();
  // Null without a hub, so callers must check before they subscribe.
  return hub ? &hub->onLoaded() : nullptr;
}
