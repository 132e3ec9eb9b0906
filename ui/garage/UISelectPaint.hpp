#pragma once
// A paint card of the garage.
#include "data/PaintBase.hpp"
#include "ui/garage/UISelectPictureItem.hpp"

class UISelectPaint : public UISelectPictureItem<PaintBase> {};
