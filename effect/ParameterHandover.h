// Effect core: parameter changes made on the main thread, handed to the audio thread without a
// lock. One producer side (serialised by a mutex the audio thread never touches), one consumer.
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

    static constexpr uint32_t kCapacity = 1024;

    // Producer: appends a group of changes as one unit; false (nothing queued) when there is no room.
    bool push(const Change* changes, uint32_t count)
    {
        std::lock_guard<std::mutex> lock(producerMutex);
        uint32_t head = writePos.load(std::memory_order_relaxed);
        uint32_t tail = readPos.load(std::memory_order_acquire);
        if (kCapacity - (head - tail) < count)
            return false;
        for (uint32_t i = 0; i < count; ++i)
            ring[(head + i) % kCapacity] = changes[i];
        writePos.store(head + count, std::memory_order_release);
        return true;
    }

    // Consumer (audio thread): hands every queued change to apply, in order.
    template <typename Apply>
    void drain(Apply&& apply)
    {
        uint32_t tail = readPos.load(std::memory_order_relaxed);
        uint32_t head = writePos.load(std::memory_order_acquire);
        for (; tail != head; ++tail)
            apply(ring[tail % kCapacity]);
        readPos.store(tail, std::memory_order_release);
    }

private:
    std::array<Change, kCapacity> ring{};
    std::atomic<uint32_t> writePos{0};
    std::atomic<uint32_t> readPos{0};
    std::mutex producerMutex;
};
