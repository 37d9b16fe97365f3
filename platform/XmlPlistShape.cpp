// The shape of an XML property list, read token by token as the property-list library reads
// it. Whatever the library could take for something else than this reader does is refused, so
// the two never disagree on which elements there are.
#include "platform/PlistShapeReaders.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ZYQsonics {

namespace {

// The elements the library knows; any other name makes it fail, and is refused here.
enum class Element {
    Plist,       // the wrapper: no value of its own
    Dictionary,
    Array,
    Key,
    String,
    Data,
    Scalar,      // true, false, integer, real, date: the library keeps no text of them
    Unknown,
};

Element elementNamed(const char* name, size_t length) {
    static const struct {
        const char* name;
        Element element;
    } kNames[] = {
        {"plist", Element::Plist},     {"dict", Element::Dictionary}, {"array", Element::Array},
        {"key", Element::Key},         {"string", Element::String},   {"data", Element::Data},
        {"true", Element::Scalar},     {"false", Element::Scalar},    {"integer", Element::Scalar},
        {"real", Element::Scalar},     {"date", Element::Scalar},
    };
    for (const auto& known : kNames) {
        if (std::strlen(known.name) == length && std::memcmp(known.name, name, length) == 0) return known.element;
    }
    return Element::Unknown;
}

const char* containerName(Element element) {
    return element == Element::Plist ? "plist" : element == Element::Dictionary ? "dict" : "array";
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isSubsetMark(char c) { return c == '[' || c == ']' || c == '<'; }

bool isBase64(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Bytes the library's text becomes: each of the five named references is one byte, a numeric
// reference never more bytes than it is written with.
uint64_t textBytes(const char* from, const char* to) {
    static const char* const kNamedReferences[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    uint64_t bytes = 0;
    for (const char* p = from; p < to; ++bytes) {
        size_t length = 1;
        if (*p == '&') {
            for (const char* reference : kNamedReferences) {
                const size_t referenceLength = std::strlen(reference);
                if (static_cast<size_t>(to - p) >= referenceLength && std::memcmp(p, reference, referenceLength) == 0)
                    length = referenceLength;
            }
        }
        p += length;
    }
    return bytes;
}

uint64_t base64Characters(const char* from, const char* to) {
    return static_cast<uint64_t>(std::count_if(from, to, isBase64));
}

class XmlShapeReader {
public:
    XmlShapeReader(const char* text, size_t size, const PlistLimits& limits)
        : at_(text), end_(text + size), limits_(limits) {
        open_.reserve(static_cast<size_t>(limits.maxDepth) + 1);
    }

    PlistShape measure(PlistMeasure* measured) {
        // No XML character is NUL; the library would keep one inside a key or a text.
        if (find(at_, '\0')) return PlistShape::HoldsNul;
        // Text between elements is not read: the library fails on any that is not white space.
        while (skipTo('<')) {
            ++at_;
            const PlistShape shape = readMarkup();
            if (shape != PlistShape::Within) return shape;
        }
        if (!open_.empty()) return PlistShape::Unreadable;
        *measured = counted_;
        return PlistShape::Within;
    }

private:
    struct Open {
        Element element;
        uint64_t keys;
    };

    // At the character after a '<' found between elements.
    PlistShape readMarkup() {
        if (startsWith("?")) return skipPastOutsideQuotes("?>") ? PlistShape::Within : PlistShape::Unreadable;
        if (startsWith("!--")) {
            at_ += 3;
            return skipPast("-->") ? PlistShape::Within : PlistShape::Unreadable;
        }
        if (startsWith("!DOCTYPE")) return readDocumentType();
        if (startsWith("!")) return PlistShape::Unreadable;  // character data or a declaration
        if (startsWith("/")) return closeContainer();
        return openElement();
    }

    // One document type, before any element, without an internal subset: the library reads
    // its quoted parts as it reads a tag's, and the rest up to "]>" as an internal subset, so
    // a bracket anywhere in it is refused.
    PlistShape readDocumentType() {
        if (seenDocumentType_ || seenElement_) return PlistShape::Unreadable;
        seenDocumentType_ = true;
        for (at_ += 8; at_ < end_; ++at_) {
            if (*at_ == '"') {
                const char* closing = find(at_ + 1, '"');
                if (!closing || std::any_of(at_, closing, isSubsetMark)) return PlistShape::Unreadable;
                at_ = closing;
            } else if (isSubsetMark(*at_)) {
                return PlistShape::Unreadable;
            } else if (*at_ == '>') {
                ++at_;
                return PlistShape::Within;
            }
        }
        return PlistShape::Unreadable;
    }

    // The name runs to white space or a bracket; the tag to the first '>' outside quotes.
    PlistShape openElement() {
        const char* name = at_;
        while (at_ < end_ && !isSpace(*at_) && *at_ != '<' && *at_ != '>') ++at_;
        size_t nameLength = static_cast<size_t>(at_ - name);
        for (; at_ < end_ && *at_ != '>'; ++at_) {
            if (*at_ == '<') return PlistShape::Unreadable;
            if (*at_ == '"' && !(at_ = find(at_ + 1, '"'))) return PlistShape::Unreadable;
        }
        if (at_ == end_) return PlistShape::Unreadable;
        // As in the library: a '/' before the '>' empties the element, and is not part of its name.
        const bool empty = at_[-1] == '/';
        if (empty && nameLength > 0 && name + nameLength == at_) --nameLength;
        ++at_;
        const Element element = elementNamed(name, nameLength);
        if (element == Element::Unknown) return PlistShape::Unreadable;
        if (element == Element::Plist) {
            if (!open_.empty() || seenElement_) return PlistShape::Unreadable;
            if (!empty) open_.push_back({element, 0});
            return PlistShape::Within;
        }
        const PlistShape counted = count(element);
        if (counted != PlistShape::Within || empty) return counted;
        if (element == Element::Dictionary || element == Element::Array) {
            open_.push_back({element, 0});
            ++depth_;
            return PlistShape::Within;
        }
        return readText(element, name, nameLength);
    }

    PlistShape count(Element element) {
        // One value at the top: after an empty root container, the library would put the next
        // value inside it.
        if (depth_ == 0 && seenElement_) return PlistShape::Unreadable;
        seenElement_ = true;
        counted_.depth = std::max(counted_.depth, depth_ + 1);
        if (counted_.depth > limits_.maxDepth) return PlistShape::TooDeep;
        if (!countObjects(1)) return PlistShape::TooLarge;
        if (element == Element::Key && !open_.empty() && open_.back().element == Element::Dictionary) {
            const uint64_t keys = ++open_.back().keys;
            if (keys > limits_.maxDictionaryKeys) return PlistShape::TooLarge;
            counted_.mostDictionaryKeys = std::max(counted_.mostDictionaryKeys, keys);
        }
        return PlistShape::Within;
    }

    bool countObjects(uint64_t count) {
        counted_.objects = std::min(counted_.objects + count, limits_.maxObjects + 1);
        return counted_.objects <= limits_.maxObjects;
    }

    // A value's text up to its closing tag: character data and comments may break it, any
    // other markup is refused. Counts the bytes the library makes of it, and the pieces it
    // allocates: the text before each comment, and before and inside each character data.
    PlistShape readText(Element element, const char* name, size_t nameLength) {
        uint64_t bytes = 0, raw = 0, references = 0;
        for (;;) {
            const char* text = at_;
            if (!skipTo('<')) return PlistShape::Unreadable;
            bytes += element == Element::Data ? base64Characters(text, at_) : textBytes(text, at_);
            raw += static_cast<uint64_t>(at_ - text);
            references += static_cast<uint64_t>(std::count(text, at_, '&'));
            ++at_;
            if (startsWith("![CDATA[")) {
                at_ += 8;
                const char* data = at_;
                if (!skipPast("]]>")) return PlistShape::Unreadable;
                const char* dataEnd = at_ - 3;
                bytes += element == Element::Data ? base64Characters(data, dataEnd) : static_cast<uint64_t>(dataEnd - data);
                raw += static_cast<uint64_t>(dataEnd - data);
                if (!countObjects(2)) return PlistShape::TooLarge;
            } else if (startsWith("!--")) {
                at_ += 3;
                if (!skipPast("-->")) return PlistShape::Unreadable;
                if (!countObjects(1)) return PlistShape::TooLarge;
            } else if (startsWith("/") && closes(name, nameLength)) {
                break;
            } else {
                return PlistShape::Unreadable;
            }
        }
        // The library decodes each reference by moving the rest of its text.
        if (references > 0 && raw > (limits_.maxReferenceWork - referenceWork_) / references)
            return PlistShape::TooLarge;
        referenceWork_ += references * raw;
        if (element == Element::Data) bytes = bytes * 3 / 4;  // six bits a character
        if (element == Element::Scalar) bytes = 0;
        counted_.payloadBytes = std::min(counted_.payloadBytes + bytes, limits_.maxPayloadBytes + 1);
        return counted_.payloadBytes > limits_.maxPayloadBytes ? PlistShape::TooLarge : PlistShape::Within;
    }

    PlistShape closeContainer() {
        if (open_.empty()) return PlistShape::Unreadable;
        const char* name = containerName(open_.back().element);
        if (!closes(name, std::strlen(name))) return PlistShape::Unreadable;
        if (open_.back().element != Element::Plist) --depth_;
        open_.pop_back();
        return PlistShape::Within;
    }

    // At the '/' of a closing tag: true, and past it, when it is "/name", white space and '>'.
    bool closes(const char* name, size_t nameLength) {
        if (static_cast<size_t>(end_ - at_) < nameLength + 1 || std::memcmp(at_ + 1, name, nameLength) != 0)
            return false;
        const char* p = at_ + 1 + nameLength;
        while (p < end_ && isSpace(*p)) ++p;
        if (p == end_ || *p != '>') return false;
        at_ = p + 1;
        return true;
    }

    bool startsWith(const char* prefix) const {
        const size_t length = std::strlen(prefix);
        return static_cast<size_t>(end_ - at_) >= length && std::memcmp(at_, prefix, length) == 0;
    }

    const char* find(const char* from, char c) const {
        return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(end_ - from)));
    }

    bool skipTo(char c) {
        const char* found = find(at_, c);
        at_ = found ? found : end_;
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

    // As the library ends a processing instruction: quoted text is passed over whole.
    bool skipPastOutsideQuotes(const char* marker) {
        const size_t length = std::strlen(marker);
        for (; at_ + length <= end_; ++at_) {
            if (*at_ == '"') {
                if (!(at_ = find(at_ + 1, '"'))) return false;
            } else if (std::memcmp(at_, marker, length) == 0) {
                at_ += length;
                return true;
            }
        }
        return false;
    }

    const char* at_;
    const char* const end_;
    const PlistLimits& limits_;
    std::vector<Open> open_;  // the <plist> wrapper and the open dictionaries and arrays
    int depth_ = 0;           // open dictionaries and arrays
    bool seenElement_ = false;
    bool seenDocumentType_ = false;
    uint64_t referenceWork_ = 0;
    PlistMeasure counted_;
};

}  // namespace

PlistShape measureXmlPlist(const char* text, size_t size, const PlistLimits& limits, PlistMeasure* measured) {
    return XmlShapeReader(text, size, limits).measure(measured);
}

}  // namespace ZYQsonics
