#pragma once
// The vocabulary of the screen and popup animator. The numbers are stored and compared by other
// components, so they never change.
#include <string>

enum class UIAnimStatus : int { IsHide = 0, IsShowing = 1, IsHiding = 2, IsShow = 3 };

// The app-wide list an animator joins when shown: a show is refused while another member of the
// same list is still animating in.
enum class NavigationType : int { None = 0, Screen = 1, Popup = 2 };

// Only FadeIn and FadeOut matter: either asks for a canvas group, whose presence selects fading.
enum class AnimType : int { None = 0, SlideIn = 1, SlideOut = 2, FadeIn = 3, FadeOut = 4 };

enum class MovePosition : int {
  ParentPosition = 0,
  TopScreenEdge = 1,
  RightScreenEdge = 2,
  BottomScreenEdge = 3,
  LeftScreenEdge = 4,
};

// The member name ("IsShow"); a value outside the enumeration gives its number.
std::string ToString(UIAnimStatus status);
