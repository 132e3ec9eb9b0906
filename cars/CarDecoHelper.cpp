/*
 * Turns one bool into a call of the matching event.
 */
#include "cars/CarDecoHelper.hpp"

void CarDecoHelper::Switch(bool b) { (b ? TriggerOn : TriggerOff).Invoke(); }
