#include "data/DataStatics.hpp"

void ResetDataStatics() {}
