#pragma once
// The one place that resets the static state of the data layer (instances, static events, installed
// sources, shared counters), so that every test starts from a clean world. Each class of data/ with
// statics adds its ResetStatics() call here; the configuration records hold none.
void ResetDataStatics();
