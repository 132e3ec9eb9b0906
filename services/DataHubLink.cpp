#include "services/DataHubLink.hpp"

engine::Event<> DataHubLink::OnLoaded;
DataHubLink::Operations DataHubLink::operations_;

void DataHubLink::Install(Operations operations) { operations_ = std::move(operations); }

std::optional<DataHubLink::ProfileTotals> DataHubLink::Profile() {
  return operations_.profileTotals ? operations_.profileTotals() : std::nullopt;
}

bool DataHubLink::HasCurrentLevel() { return operations_.hasCurrentLevel && operations_.hasCurrentLevel(); }

std::string DataHubLink::GameConfigJson() {
  return operations_.gameConfigJson ? operations_.gameConfigJson() : std::string("null");
}

bool DataHubLink::AddNitro(int amount) { return operations_.addNitro && operations_.addNitro(amount); }

int DataHubLink::BundleVersion() { return operations_.bundleVersion ? operations_.bundleVersion() : 0; }

void DataHubLink::ResetStatics() {
  operations_ = {};
  OnLoaded.Clear();
}
