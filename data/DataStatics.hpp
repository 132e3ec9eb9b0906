#pragma once
// The one place that resets the static state of the data layer (the catalogues' changed events and
// the upgrade event), so that every test starts from a clean world. Each class with statics adds
// its reset here.
void ResetDataStatics();
