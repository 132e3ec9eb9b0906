/*
 * Builds ready-made shows as step lists in which every time counts from the show, not from the
 * step before.
 */
#include "sdk/AdNetworkScript.hpp"

namespace sdk {

using Kind = AdShowStep::Kind;

// Completed(2.0f) gives the reward at 2.0 s and closes at 2.1 s.
AdShowScript AdShowScript::Completed(float seconds) {
  return {{{Kind::Opened, 0.0f}, {Kind::Impression, 0.0f}, {Kind::Paid, 0.0f}, {Kind::Reward, seconds},
           {Kind::Closed, seconds + 0.1f}}};
}

AdShowScript AdShowScript::ClosedEarly(float seconds) {
  return {{{Kind::Opened, 0.0f}, {Kind::Closed, seconds}}};
}

AdShowScript AdShowScript::Failed(float seconds) { return {{{Kind::Failed, seconds}}}; }

AdShowScript AdShowScript::RewardAfterClose(float seconds) {
  return {{{Kind::Opened, 0.0f}, {Kind::Impression, 0.0f}, {Kind::Closed, seconds}, {Kind::Reward, seconds + 0.1f}}};
}

}  // namespace sdk
