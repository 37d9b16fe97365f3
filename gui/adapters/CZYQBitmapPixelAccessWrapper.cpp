/*
 * Wraps one VSTGUI pixel access for the engine, forwarding each cursor and colour call, and
 * answering false, 0 or nothing while the access is null. The wrapper's own count moves in step
 * with its VSTGUI references: each retain adds one to both, and each release above the last drops
 * one of each. The last release deletes the wrapper, and its destructor drops the reference it
 * adopted at construction.
 */
#include "gui/adapters/CZYQBitmapPixelAccessWrapper.h"

#include <cstring>

namespace ZYQsonics {

CZYQBitmapPixelAccessWrapper::~CZYQBitmapPixelAccessWrapper() {
    if (access)
        access->forget();
}

void CZYQBitmapPixelAccessWrapper::retain() {
    if (access)
        access->remember();
    ++referenceCount;
}

void CZYQBitmapPixelAccessWrapper::release() {
    if (--referenceCount == 0) {
        delete this;
        return;
    }
    if (access)
        access->forget();
}

bool CZYQBitmapPixelAccessWrapper::setPosition(uint32_t x, uint32_t y) {
    return access && access->setPosition(x, y);
}

bool CZYQBitmapPixelAccessWrapper::advance() { return access && ++(*access); }

bool CZYQBitmapPixelAccessWrapper::goBack() { return access && --(*access); }

uint32_t CZYQBitmapPixelAccessWrapper::getX() { return access ? access->getX() : 0; }

uint32_t CZYQBitmapPixelAccessWrapper::getY() { return access ? access->getY() : 0; }

void CZYQBitmapPixelAccessWrapper::getColor(uint32_t& color) {
    if (!access)
        return;
    VSTGUI::CColor c;
    access->getColor(c);
    // The colour travels as four bytes in memory order (red, green, blue, alpha), so the uint32_t
    // value depends on the host's byte order; setColor unpacks it the same way.
    const uint8_t bytes[4] = {c.red, c.green, c.blue, c.alpha};
    std::memcpy(&color, bytes, sizeof bytes);
}

void CZYQBitmapPixelAccessWrapper::setColor(uint32_t color) {
    if (!access)
        return;
    uint8_t bytes[4];
    std::memcpy(bytes, &color, sizeof bytes);
    access->setColor(VSTGUI::CColor(bytes[0], bytes[1], bytes[2], bytes[3]));
}

}  // namespace ZYQsonics
