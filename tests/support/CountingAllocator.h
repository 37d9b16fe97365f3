// Counts every operator new in the test program while an instance is alive.
#pragma once

class CountingAllocator {
public:
    CountingAllocator();
    ~CountingAllocator();
    int allocations() const;
};
