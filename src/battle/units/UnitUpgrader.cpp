#include "battle/units/UnitUpgrader.h"

// PENDING: all of it.
void UnitUpgrader::reload() {}
