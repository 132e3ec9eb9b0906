#pragma once
// The police chases as the traffic layer calls them: a traffic car rammed by the player may start a
// chase, and a traffic reset ends every chase. The police layer implements it and the composition
// root wires it (framework/Wiring.hpp); unwired, no chase starts and a reset only empties the city.
class PlayerControllerBase;

class PoliceStationLink {
 public:
  virtual ~PoliceStationLink() = default;
  virtual void ChaseByContact(PlayerControllerBase& player, bool force) = 0;
  virtual void DeActivePolices() = 0;
};
