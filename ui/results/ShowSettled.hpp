#pragma once
// Shows a panel even while its animator is still hiding or showing from before: that animation is
// ended at once (its end steps run), then the show starts. An end-of-mission result must never be
// lost to a panel caught mid-animation.
#include <functional>

class UIAnim;

bool ShowSettled(UIAnim& anim, std::function<void()> onShowStart, std::function<void()> onShowDone);
