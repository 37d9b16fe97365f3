/*
 * Wraps one owned libplist dictionary node. parse checks the raw bytes' shape first, then adopts
 * the library's parsed root only when that root is a dictionary. get, set and remove then work on
 * the node in place, and toXml writes it back out. Parsing and writing both run under a
 * ScopedCLocale, so numbers use a decimal point. A moved-from object holds a null node, which the
 * destructor and move assignment skip.
 */
#include "platform/PlistDictionary.h"

#include "platform/ScopedCLocale.h"
#include "platform/PlistNesting.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>

namespace ZYQsonics {

namespace {

// The variant has three alternatives, so a value that is neither a double nor a string is the data
// vector, and std::get cannot throw here.
plist_t makeNode(const PreferenceValue& value) {
    if (const double* number = std::get_if<double>(&value)) return plist_new_real(*number);
    if (const std::string* text = std::get_if<std::string>(&value))
        return plist_new_string(text->c_str());
    const auto& data = std::get<std::vector<uint8_t>>(value);
    return plist_new_data(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace

PlistDictionary::PlistDictionary() : node_(plist_new_dict()) {}

PlistDictionary::~PlistDictionary() {
    if (node_) plist_free(static_cast<plist_t>(node_));
}

PlistDictionary::PlistDictionary(PlistDictionary&& other) noexcept : node_(other.node_) {
    other.node_ = nullptr;
}

PlistDictionary& PlistDictionary::operator=(PlistDictionary&& other) noexcept {
    // Without this check, moving an object into itself would free its node and then keep the freed
    // pointer.
    if (this != &other) {
        if (node_) plist_free(static_cast<plist_t>(node_));
        node_ = other.node_;
        other.node_ = nullptr;
    }
    return *this;
}

std::optional<PlistDictionary> PlistDictionary::parse(const std::vector<uint8_t>& bytes) {
    // An empty buffer is refused before any reading, and so is one whose size does not fit the
    // library's 32-bit length.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    // The default limits apply here, so the library never sees a list that is too deep, too large
    // or holds a NUL.
    if (checkPlistShape(bytes.data(), bytes.size()) != PlistShape::Within) return std::nullopt;
    plist_t root = nullptr;
    const ScopedCLocale cNumbers;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<uint32_t>(bytes.size()), &root);
    // A failed parse leaves root null.
    if (!root) return std::nullopt;
    if (plist_get_node_type(root) != PLIST_DICT) {
        plist_free(root);
        return std::nullopt;
    }
    // The default constructor makes an empty dictionary node. That node is freed and replaced by
    // the parsed root, so the result owns exactly one node.
    PlistDictionary dictionary;
    plist_free(static_cast<plist_t>(dictionary.node_));
    dictionary.node_ = root;
    return dictionary;
}

std::optional<PreferenceValue> PlistDictionary::get(const std::string& key) const {
    plist_t item = plist_dict_get_item(static_cast<plist_t>(node_), key.c_str());
    if (!item) return std::nullopt;
    switch (plist_get_node_type(item)) {
    case PLIST_REAL: {
        double value = 0.0;
        plist_get_real_val(item, &value);
        return PreferenceValue(value);
    }
    // Unsigned integers become doubles and lose precision above 2^53: 2^53 + 1 reads back as 2^53.
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(item, &value);
        return PreferenceValue(static_cast<double>(value));
    }
    case PLIST_STRING: {
        char* text = nullptr;
        plist_get_string_val(item, &text);
        // A null text becomes an empty string, and the library's copy is released either way.
        PreferenceValue value(std::string(text ? text : ""));
        std::free(text);
        return value;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(item, &bytes, &length);
        std::vector<uint8_t> data;
        // Null bytes leave the data empty.
        if (bytes) data.assign(bytes, bytes + length);
        std::free(bytes);
        return PreferenceValue(std::move(data));
    }
    default:
        return std::nullopt;
    }
}

void PlistDictionary::set(const std::string& key, const PreferenceValue& value) {
    // The new node goes to the dictionary and replaces any entry already under the key.
    plist_dict_set_item(static_cast<plist_t>(node_), key.c_str(), makeNode(value));
}

void PlistDictionary::remove(const std::string& key) {
    // A missing key is left as a no-op.
    if (plist_dict_get_item(static_cast<plist_t>(node_), key.c_str()))
        plist_dict_remove_item(static_cast<plist_t>(node_), key.c_str());
}

std::vector<uint8_t> PlistDictionary::toXml() const {
    char* xml = nullptr;
    uint32_t length = 0;
    const ScopedCLocale cNumbers;
    plist_to_xml(static_cast<plist_t>(node_), &xml, &length);
    std::vector<uint8_t> bytes;
    // A null output gives an empty vector.
    if (xml) bytes.assign(xml, xml + length);
    plist_to_xml_free(xml);
    return bytes;
}

}  // namespace ZYQsonics
