#include "services/ServicesStatics.hpp"

#include "services/DataHubLink.hpp"
#include "services/DebugMode.hpp"
#include "services/FirebaseManager.hpp"
#include "services/NoticeLink.hpp"

void ResetServicesStatics() {
  FirebaseManager::ResetStatics();
  DebugMode::ResetStatics();
  DataHubLink::ResetStatics();
  NoticeLink::ResetStatics();
}
