#include "platform/PlistNesting.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ZYQsonics {

namespace {

// ---- XML: elements are counted the way the library's reader finds them ----

class XmlScanner {
public:
    XmlScanner(const char* text, size_t size) : at_(text), end_(text + size) {}

    bool nestsWithin(int maxDepth) {
        int depth = 0;
        while (skipTo('<')) {
            ++at_;
            if (startsWith("?")) {
                if (!skipPast("?>")) return false;
            } else if (startsWith("!--")) {
                if (!skipPast("-->")) return false;
            } else if (startsWith("![CDATA[")) {
                if (!skipPast("]]>")) return false;
            } else if (startsWith("!DOCTYPE")) {
                if (!skipDoctype()) return false;
            } else if (startsWith("!")) {
                return false;
            } else if (startsWith("/")) {
                if (--depth < 0 || !skipPast(">")) return false;
            } else {
                const char* close = tagEnd();
                if (!close) return false;
                if (close[-1] != '/' && ++depth > maxDepth) return false;
                at_ = close + 1;
            }
        }
        return true;
    }

private:
    bool startsWith(const char* prefix) const {
        const size_t length = std::strlen(prefix);
        return static_cast<size_t>(end_ - at_) >= length && std::memcmp(at_, prefix, length) == 0;
    }

    bool skipTo(char c) {
        const void* found = std::memchr(at_, c, static_cast<size_t>(end_ - at_));
        at_ = found ? static_cast<const char*>(found) : end_;
        return found != nullptr;
    }

    bool skipPast(const char* marker) {
        const size_t length = std::strlen(marker);
        for (; at_ + length <= end_; ++at_) {
            if (std::memcmp(at_, marker, length) == 0) {
                at_ += length;
                return true;
            }
        }
        return false;
    }

    // An internal subset in brackets ends at "]>", a plain declaration at '>'.
    bool skipDoctype() {
        for (const char* p = at_; p < end_; ++p) {
            if (*p == '>') {
                at_ = p + 1;
                return true;
            }
            if (*p == '[') {
                at_ = p;
                return skipPast("]>");
            }
        }
        return false;
    }

    // The '>' of an opening tag; null when another '<' or the end comes first.
    const char* tagEnd() const {
        for (const char* p = at_; p < end_; ++p) {
            if (*p == '>') return p;
            if (*p == '<') return nullptr;
        }
        return nullptr;
    }

    const char* at_;
    const char* end_;
};

// ---- Binary: the object graph from the trailer, walked with an explicit stack ----

uint64_t readBigEndian(const uint8_t* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

class BinaryPlistGraph {
public:
    BinaryPlistGraph(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

    bool nestsWithin(int maxDepth) {
        if (!readTrailer()) return false;
        const size_t limit = static_cast<size_t>(maxDepth);
        // 0 not visited, 1 on the walk's path, 2 + h measured with height h (h <= limit).
        std::vector<uint8_t> state(static_cast<size_t>(objectCount_), 0);
        struct Frame {
            uint64_t object;
            uint64_t next;  // the next reference to follow
        };
        std::vector<Frame> path;
        path.reserve(limit);
        state[topObject_] = 1;
        path.push_back({topObject_, 0});
        while (!path.empty()) {
            References references;
            if (!readReferences(path.back().object, &references)) return false;
            if (path.back().next == references.count) {
                size_t height = 1;
                for (uint64_t k = 0; k < references.count; ++k)
                    height = std::max<size_t>(height, 1 + (state[reference(references, k)] - 2u));
                state[path.back().object] = static_cast<uint8_t>(2 + height);
                path.pop_back();
                continue;
            }
            const uint64_t child = reference(references, path.back().next++);
            if (child >= objectCount_ || state[child] == 1) return false;  // out of range, or a loop
            if (state[child] == 0) {
                if (path.size() == limit) return false;
                state[child] = 1;
                path.push_back({child, 0});
            } else if (path.size() + (state[child] - 2u) > limit) {
                return false;  // a part already measured, reached again further down
            }
        }
        return true;
    }

private:
    // The object references a container holds: one per element of an array or a set, a key
    // and a value per entry of a dictionary; none for any other object.
    struct References {
        const uint8_t* first = nullptr;
        uint64_t count = 0;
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

    bool readReferences(uint64_t object, References* out) const {
        const uint64_t offset = readBigEndian(bytes_ + tableOffset_ + object * offsetSize_, offsetSize_);
        if (offset < 8 || offset >= tableOffset_) return false;
        const uint8_t marker = bytes_[offset];
        const int type = marker >> 4;
        constexpr int kArray = 0xA, kSet = 0xC, kDictionary = 0xD;
        if (type != kArray && type != kSet && type != kDictionary) {
            *out = References{};
            return true;
        }
        uint64_t at = offset + 1;
        uint64_t count = marker & 0x0F;
        if (count == 0x0F) {  // the count follows as an integer object
            if (at >= tableOffset_ || (bytes_[at] >> 4) != 1) return false;
            const size_t width = size_t{1} << (bytes_[at] & 0x0F);
            if (width > 8 || at + 1 + width > tableOffset_) return false;
            count = readBigEndian(bytes_ + at + 1, width);
            at += 1 + width;
        }
        const uint64_t perEntry = type == kDictionary ? 2 : 1;
        if (count > (tableOffset_ - at) / referenceSize_ / perEntry) return false;
        out->first = bytes_ + at;
        out->count = count * perEntry;
        return true;
    }

    uint64_t reference(const References& references, uint64_t k) const {
        return readBigEndian(references.first + k * referenceSize_, referenceSize_);
    }

    const uint8_t* bytes_;
    size_t size_;
    size_t offsetSize_ = 0, referenceSize_ = 0;
    uint64_t objectCount_ = 0, topObject_ = 0, tableOffset_ = 0;
};

}  // namespace

bool plistNestingWithin(const uint8_t* bytes, size_t size, int maxDepth) {
    if (!bytes || maxDepth < 1) return false;
    maxDepth = std::min(maxDepth, 250);  // heights are kept in a byte per object
    constexpr char kBinaryMagic[] = "bplist00";
    if (size >= 8 && std::memcmp(bytes, kBinaryMagic, 8) == 0)
        return BinaryPlistGraph(bytes, size).nestsWithin(maxDepth);
    return XmlScanner(reinterpret_cast<const char*>(bytes), size).nestsWithin(maxDepth);
}

}  // namespace ZYQsonics
