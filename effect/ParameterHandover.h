// Effect core: a bulk change made on the main thread (a state, the controller's init block), handed
// to the audio thread without a lock. Each is a whole set of values, so only the newest waits: one
// the audio thread has not taken yet is replaced by the next, and any number of them may arrive
// between two blocks; the producer makes each group complete, so nothing is lost by the
// replacing. Producers are serialised by a mutex the audio thread never touches; there is one
// consumer.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

class ParameterHandover {
public:
    struct Change {
        int32_t id;
        double value;
    };

    // Room for the largest group: an init block of 255 entries.
    static constexpr uint32_t kCapacity = 256;

    // Producer: makes this group the one that waits; false (nothing changes) when it does not fit.
    bool push(const Change* changes, uint32_t count) { return put(changes, count, true); }

    // Producer: like push, but a group that still waits stays in its place; false when one waits.
    bool pushIfNoneWaits(const Change* changes, uint32_t count) { return put(changes, count, false); }

    // Consumer (audio thread): hands the waiting group's changes to apply, in order.
    template <typename Apply>
    void drain(Apply&& apply)
    {
        if ((waitingSlot.load(std::memory_order_relaxed) & kWaiting) == 0)
            return;
        consumerSlot = waitingSlot.exchange(consumerSlot, std::memory_order_acq_rel) & kSlotMask;
        const Group& group = groups[consumerSlot];
        for (uint32_t i = 0; i < group.count; ++i)
            apply(group.changes[i]);
    }

private:
    bool put(const Change* changes, uint32_t count, bool replaceWaiting)
    {
        if (count > kCapacity)
            return false;
        std::lock_guard<std::mutex> lock(producerMutex);
        // Only the consumer clears the waiting mark, so one seen here is at worst taken meanwhile.
        if (!replaceWaiting && (waitingSlot.load(std::memory_order_acquire) & kWaiting) != 0)
            return false;
        Group& group = groups[producerSlot];
        for (uint32_t i = 0; i < count; ++i)
            group.changes[i] = changes[i];
        group.count = count;
        producerSlot = waitingSlot.exchange(producerSlot | kWaiting, std::memory_order_acq_rel) & kSlotMask;
        return true;
    }

    struct Group {
        std::array<Change, kCapacity> changes{};
        uint32_t count = 0;
    };

    // Three groups: one being written, one waiting, one being read; they trade places by index.
    static constexpr uint32_t kSlotMask = 3;
    static constexpr uint32_t kWaiting = 4;

    std::array<Group, 3> groups{};
    std::atomic<uint32_t> waitingSlot{0};
    uint32_t producerSlot = 1;  // guarded by producerMutex
    uint32_t consumerSlot = 2;  // the consumer's own
    std::mutex producerMutex;
};
