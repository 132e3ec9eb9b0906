/*
 * Calls each listed class's own reset, FirebaseManager's before DebugMode's.
 */
#include "services/ServicesStatics.hpp"

#include "services/DebugMode.hpp"
#include "services/FirebaseManager.hpp"

void ResetServicesStatics() {
  FirebaseManager::ResetStatics();
  DebugMode::ResetStatics();
}
