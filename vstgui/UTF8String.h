// VSTGUI subset: an owned UTF-8 string that reads as a zero-terminated C string.
#pragma once

#include "vstgui/VstguiTypes.h"

#include <string>

namespace VSTGUI {

class UTF8String {
public:
    // A null pointer is stored as an empty string, so data and the conversion never return null.
    UTF8String(UTF8StringPtr text = nullptr) : string(text ? text : "") {}
    UTF8String(const std::string& text) : string(text) {}

    const std::string& getString() const { return string; }
    // The pointer stays valid only until this object is assigned or destroyed.
    UTF8StringPtr data() const { return string.c_str(); }
    operator UTF8StringPtr() const { return string.c_str(); }
    size_t length() const { return string.size(); }
    bool empty() const { return string.empty(); }
    bool operator==(const UTF8String& o) const { return string == o.string; }
    bool operator!=(const UTF8String& o) const { return string != o.string; }
    // A null pointer compares equal to an empty string, matching what the constructor stores for
    // it.
    bool operator==(UTF8StringPtr o) const { return string == (o ? o : ""); }
    bool operator!=(UTF8StringPtr o) const { return !(*this == o); }

private:
    std::string string;
};

}  // namespace VSTGUI
