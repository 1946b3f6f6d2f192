#pragma once

// Heap allocations made through operator new while counting is on. A binary that links
// the allocation_counter library has its global operator new replaced to count them
// (and otherwise behave as usual), so tests and benchmarks can show that a steady
// frame allocates nothing.
void StartCountingAllocations();
// Stops counting and returns the allocations since the start.
long StopCountingAllocations();
