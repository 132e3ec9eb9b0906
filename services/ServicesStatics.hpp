#pragma once
// The one place that resets the static state of the services layer (instances, statuses, static
// events, installed links), so that every test starts from a clean world. Each class with statics
// adds its ResetStatics() call here.
void ResetServicesStatics();
