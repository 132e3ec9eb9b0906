#include "gameplay/level/FloatToIntEvent.hpp"

#include <cmath>
#include <limits>

void FloatToIntEvent::Convert(float value) {
  const float whole = std::trunc(value);
  // Casting a value outside the int range is undefined.
  if (!(whole >= static_cast<float>(std::numeric_limits<int>::min()) &&
        whole < static_cast<float>(std::numeric_limits<int>::max())))
    return;
  IntEvent.Invoke(static_cast<int>(whole));
}
