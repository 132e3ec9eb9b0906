#pragma once
// The services' view of the data hub (services/DataHubLink.hpp), served by DataManager's live data.
// The composition root wires it.
#include "services/DataHubLink.hpp"

class DataManagerLink final : public DataHubLink {
 public:
  std::optional<ProfileTotals> profileTotals() override;
  bool hasCurrentLevel() override;
  std::string gameConfigJson() override;
  bool addNitro(int amount) override;
  int bundleVersion() override;
  engine::Event<>& onLoaded() override;
};
