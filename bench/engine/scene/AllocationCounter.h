// Counts the program's heap allocations (the global operator new is
// replaced for the whole benchmark program).
#pragma once

long AllocationCount();
