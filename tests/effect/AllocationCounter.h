// Counts the allocations made through operator new while an instance is alive.
#pragma once

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    int count() const;
};
