/*
 * Wraps a CZYQFontDesc as an engine font whose count matches the description's VSTGUI references:
 * each retain adds one to both, and each release above one drops one of each. The release at a
 * count of one deletes the wrapper, and its destructor drops the first reference. createFont and
 * releaseGlobalFont are the entry points for heap fonts and global handles.
 */
#include "gui/adapters/CZYQFontWrapper.h"

namespace ZYQsonics {

CZYQFontWrapper::CZYQFontWrapper(const char* name, int32_t style, double size) {
    if (name)
        description = new CZYQFontDesc(name, size, style);
}

CZYQFontWrapper::~CZYQFontWrapper() {
    if (description)
        description->forget();
}

void CZYQFontWrapper::retain() {
    if (description)
        description->remember();
    ++referenceCount;
}

void CZYQFontWrapper::release() {
    if (referenceCount <= 1) {
        delete this;  // the destructor drops the last reference of the description
        return;
    }
    if (description)
        description->forget();
    --referenceCount;
}

// The returned pointer stays valid only while the description lives.
const char* CZYQFontWrapper::getName() { return description ? description->getName().c_str() : nullptr; }

double CZYQFontWrapper::getSize() { return description ? description->getSize() : 0.; }

int32_t CZYQFontWrapper::getStyle() { return description ? description->getStyle() : 0; }

}  // namespace ZYQsonics

ZYQFont* createFont(const char* name, int32_t style, double size) {
    return new ZYQsonics::CZYQFontWrapper(name, style, size);
}

void releaseGlobalFont(ZYQFont*& handle) {
    if (handle)
        handle->release();
    // The handle is cleared even when it was already null, so a second call does nothing.
    handle = nullptr;
}
