// Tables of value / placeholder pairs for tests: PairTableRows, with the other table builders.
#pragma once

#include "support/tables.h"
