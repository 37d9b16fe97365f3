// The shape of a binary property list: its object graph from the trailer, walked with an
// explicit stack, each object measured once with every reference below it expanded.
#include "platform/PlistShapeReaders.h"

#include <algorithm>
#include <vector>

namespace ZYQsonics {

namespace {

uint64_t readBigEndian(const uint8_t* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

class BinaryPlistGraph {
public:
    BinaryPlistGraph(const uint8_t* bytes, size_t size, const PlistLimits& limits)
        : bytes_(bytes), size_(size), limits_(limits) {}

    PlistShape measure(PlistMeasure* measured) {
        if (!readTrailer()) return PlistShape::Unreadable;
        // Writers list only objects they reference; a longer table also bounds what is kept below.
        if (objectCount_ > limits_.maxObjects) return PlistShape::TooLarge;
        const size_t depthLimit = static_cast<size_t>(limits_.maxDepth);
        // 0 not visited, 1 on the walk's path, 2 + h measured with height h (h <= depthLimit).
        std::vector<uint8_t> state(static_cast<size_t>(objectCount_), 0);
        // Of each measured object, the tree the library makes of it: every reference copied.
        std::vector<Expanded> expanded(static_cast<size_t>(objectCount_));
        uint64_t mostKeys = 0;
        struct Frame {
            uint64_t object;
            uint64_t next;  // the next reference to follow
        };
        std::vector<Frame> path;
        path.reserve(depthLimit);
        state[topObject_] = 1;
        path.push_back({topObject_, 0});
        while (!path.empty()) {
            const uint64_t object = path.back().object;
            Contents contents;
            const PlistShape read = readContents(object, &contents);
            if (read != PlistShape::Within) return read;
            mostKeys = std::max(mostKeys, contents.keys);
            if (path.back().next == contents.referenceCount) {
                size_t height = 1;
                Expanded tree{1, contents.payloadBytes};
                for (uint64_t k = 0; k < contents.referenceCount; ++k) {
                    const uint64_t child = reference(contents, k);
                    height = std::max<size_t>(height, 1 + (state[child] - 2u));
                    tree.add(expanded[child], limits_);
                }
                if (tree.objects > limits_.maxObjects || tree.payloadBytes > limits_.maxPayloadBytes)
                    return PlistShape::TooLarge;
                state[object] = static_cast<uint8_t>(2 + height);
                expanded[object] = tree;
                path.pop_back();
                continue;
            }
            const uint64_t child = reference(contents, path.back().next++);
            if (child >= objectCount_) return PlistShape::Unreadable;
            if (state[child] == 1) return PlistShape::TooDeep;  // a loop
            if (state[child] == 0) {
                if (path.size() == depthLimit) return PlistShape::TooDeep;
                state[child] = 1;
                path.push_back({child, 0});
            } else if (path.size() + (state[child] - 2u) > depthLimit) {
                return PlistShape::TooDeep;  // a part already measured, reached again further down
            }
        }
        measured->depth = state[topObject_] - 2;
        measured->objects = expanded[topObject_].objects;
        measured->mostDictionaryKeys = mostKeys;
        measured->payloadBytes = expanded[topObject_].payloadBytes;
        return PlistShape::Within;
    }

private:
    // The object references a container holds: one per element of an array or a set, a key
    // and a value per entry of a dictionary; none for any other object. Texts and data hold
    // payload bytes instead (UTF-16 counted as the UTF-8 the library turns it into).
    struct Contents {
        const uint8_t* firstReference = nullptr;
        uint64_t referenceCount = 0;
        uint64_t keys = 0;  // of a dictionary
        uint64_t payloadBytes = 0;
    };

    // Sums that stop just past the limits, so that no sum can wrap.
    struct Expanded {
        uint64_t objects = 0;
        uint64_t payloadBytes = 0;

        void add(const Expanded& part, const PlistLimits& limits) {
            objects = std::min(objects + part.objects, limits.maxObjects + 1);
            payloadBytes = std::min(payloadBytes + part.payloadBytes, limits.maxPayloadBytes + 1);
        }
    };

    bool readTrailer() {
        constexpr size_t kHeader = 8, kTrailer = 32;
        if (size_ < kHeader + kTrailer) return false;
        const uint8_t* trailer = bytes_ + size_ - kTrailer;
        offsetSize_ = trailer[6];
        referenceSize_ = trailer[7];
        objectCount_ = readBigEndian(trailer + 8, 8);
        topObject_ = readBigEndian(trailer + 16, 8);
        tableOffset_ = readBigEndian(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || referenceSize_ < 1 || referenceSize_ > 8) return false;
        const uint64_t tableRoom = size_ - kTrailer;
        if (objectCount_ == 0 || topObject_ >= objectCount_ || tableOffset_ < kHeader || tableOffset_ > tableRoom)
            return false;
        return objectCount_ <= (tableRoom - tableOffset_) / offsetSize_;
    }

    // Unreadable for an object that does not fit before the offset table; HoldsNul for a text
    // (or key) holding a NUL; TooLarge for a container of more keys or references than the
    // limits allow, before any reference is followed.
    PlistShape readContents(uint64_t object, Contents* out) const {
        const uint64_t offset = readBigEndian(bytes_ + tableOffset_ + object * offsetSize_, offsetSize_);
        if (offset < 8 || offset >= tableOffset_) return PlistShape::Unreadable;
        const uint8_t marker = bytes_[offset];
        constexpr int kData = 0x4, kAscii = 0x5, kUtf16 = 0x6, kUtf8 = 0x7;
        constexpr int kArray = 0xA, kSet = 0xC, kDictionary = 0xD;
        const int type = marker >> 4;
        *out = Contents{};
        const bool container = type == kArray || type == kSet || type == kDictionary;
        const bool payload = type == kData || type == kAscii || type == kUtf16 || type == kUtf8;
        if (!container && !payload) return PlistShape::Within;
        uint64_t at = offset + 1;
        uint64_t count = marker & 0x0F;
        if (count == 0x0F) {  // the count follows as an integer object
            if (at >= tableOffset_ || (bytes_[at] >> 4) != 1) return PlistShape::Unreadable;
            const size_t width = size_t{1} << (bytes_[at] & 0x0F);
            if (width > 8 || at + 1 + width > tableOffset_) return PlistShape::Unreadable;
            count = readBigEndian(bytes_ + at + 1, width);
            at += 1 + width;
        }
        if (payload) {
            const uint64_t unitSize = type == kUtf16 ? 2 : 1;
            if (count > (tableOffset_ - at) / unitSize) return PlistShape::Unreadable;
            if (type != kData && holdsNul(bytes_ + at, count, unitSize)) return PlistShape::HoldsNul;
            out->payloadBytes = type == kUtf16 ? count * 3 : count;
            return PlistShape::Within;
        }
        const uint64_t perEntry = type == kDictionary ? 2 : 1;
        if (count > (tableOffset_ - at) / referenceSize_ / perEntry) return PlistShape::Unreadable;
        if (type == kDictionary && count > limits_.maxDictionaryKeys) return PlistShape::TooLarge;
        // Each reference is at least one object of the tree.
        if (count * perEntry >= limits_.maxObjects) return PlistShape::TooLarge;
        out->firstReference = bytes_ + at;
        out->referenceCount = count * perEntry;
        out->keys = type == kDictionary ? count : 0;
        return PlistShape::Within;
    }

    // A text (keys are texts too) of `count` units of `unitSize` bytes holding a unit of zero.
    static bool holdsNul(const uint8_t* text, uint64_t count, uint64_t unitSize) {
        for (uint64_t i = 0; i < count; ++i) {
            const uint8_t* unit = text + i * unitSize;
            if (unit[0] == 0 && unit[unitSize - 1] == 0) return true;
        }
        return false;
    }

    uint64_t reference(const Contents& contents, uint64_t k) const {
        return readBigEndian(contents.firstReference + k * referenceSize_, referenceSize_);
    }

    const uint8_t* bytes_;
    size_t size_;
    const PlistLimits& limits_;
    size_t offsetSize_ = 0, referenceSize_ = 0;
    uint64_t objectCount_ = 0, topObject_ = 0, tableOffset_ = 0;
};

}  // namespace

PlistShape measureBinaryPlist(const uint8_t* bytes, size_t size, const PlistLimits& limits, PlistMeasure* measured) {
    return BinaryPlistGraph(bytes, size, limits).measure(measured);
}

}  // namespace ZYQsonics
