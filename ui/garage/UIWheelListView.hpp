/*
 * Joins the shared list view to wheel cards and wheel records, adding nothing of its own.
 */
#pragma once
// The garage's wheel carousel.
#include "data/WheelBase.hpp"
#include "ui/garage/UIItemBaseListView.hpp"
#include "ui/garage/UISelectWheel.hpp"

class UIWheelListView : public UIItemBaseListView<UISelectWheel, WheelBase> {};
