#pragma once
// The attribution service's ad-revenue module, part of the stand-in (AttributionService owns it).
// It reports paid ad impressions once it has been started; a report made before that is dropped
// (and counted), as the real module sends nothing until started.
#include <string>
#include <vector>

#include "sdk/AttributionTypes.hpp"

namespace sdk {

class JsonJournal;

class AdRevenueModule {
 public:
  struct Revenue {
    std::string monetizationNetwork;
    MediationNetwork mediationNetwork;
    double revenue;
    std::string currency;
    AttributionValues additionalParameters;
  };

  explicit AdRevenueModule(const AttributionScript& script, JsonJournal& journal) : script_(script), journal_(journal) {}

  void setIsDebug(bool on) { debug_ = on; }
  void start();
  void logAdRevenue(const std::string& monetizationNetwork, MediationNetwork mediationNetwork, double revenue,
                    const std::string& currency, const AttributionValues& additionalParameters);

  bool debug() const { return debug_; }
  bool started() const { return starts_ > 0; }
  int starts() const { return starts_; }
  const std::vector<Revenue>& reports() const { return reports_; }
  int dropped() const { return dropped_; }

 private:
  const AttributionScript& script_;
  JsonJournal& journal_;
  bool debug_ = false;
  int starts_ = 0;
  int dropped_ = 0;
  std::vector<Revenue> reports_;
};

}  // namespace sdk
