#pragma once
// The one place that resets the static state of the interface layer (instances, static events), so
// that every test starts from a clean world. Each class with statics adds its ResetStatics() call
// here.
void ResetUiStatics();
