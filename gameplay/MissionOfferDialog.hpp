#pragma once
// The mission offer as gameplay sees it: the dialog that offers a quest zone's mission, with an
// auto-accept count-down. The interface implements it and the composition root wires it
// (framework/Wiring.hpp). Unwired, an offer is only logged, and counts as declined.
#include <functional>

class QuestZone;

class MissionOfferDialog {
 public:
  using Action = std::function<void()>;

  virtual ~MissionOfferDialog() = default;
  // The dialog is showing.
  virtual bool isShow() = 0;
  // The mini-mission reward popup is showing: an offer now would be refused.
  virtual bool RewardShowing() = 0;
  // Offers the zone's current mission, accepted by itself after `autoAcceptSeconds`. Accepting
  // registers the mission and runs `onAccept`; declining runs `onDecline` (either may be empty).
  // Refused while the reward popup shows; the dialog opens only in free roam.
  virtual void Request(QuestZone& zone, Action onAccept, Action onDecline, int autoAcceptSeconds) = 0;
  // Stops the count-down and hides the dialog.
  virtual void Hide() = 0;
};
