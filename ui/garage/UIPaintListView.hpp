/*
 * Binds the generic carousel to paint cards and paint items, adding nothing.
 */
#pragma once
// The garage's paint carousel.
#include "data/PaintBase.hpp"
#include "ui/garage/UIItemBaseListView.hpp"
#include "ui/garage/UISelectPaint.hpp"

class UIPaintListView : public UIItemBaseListView<UISelectPaint, PaintBase> {};
