#pragma once
// The one place that resets the static state of the advertising layer (the facade's statics and
// instance, the pending show, the held settings, the installed data source), so that every test
// starts from a clean world. Each class of ads/ with statics adds its ResetStatics() call here.
void ResetAdsStatics();
