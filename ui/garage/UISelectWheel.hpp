#pragma once
// A wheel card of the garage.
#include "data/WheelBase.hpp"
#include "ui/garage/UISelectPictureItem.hpp"

class UISelectWheel : public UISelectPictureItem<WheelBase> {};
