/*
 * Draws the designer panel under the category column and turns presses on it into opening a link
 * and a request to close. setViewSize places a 120-point square photo area, centred across the
 * view and 10 points above its bottom. readDesigner refreshes the stored web address from
 * getDesignerInfo on each index change and on each draw, and also gives draw the logo and the
 * name. The photo lights up on hover only when the link is long enough, and every press raises
 * closing around one valueChanged call.
 */
#include "presetbar/ZYQDesignerLogo.h"

#include "effect/tables/ProductTables.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "platform/Platform.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarText.h"
#include "presetbar/PresetBrowserLook.h"

#include <cstring>

namespace {

constexpr double kPhotoSize = 120.;
constexpr double kPhotoBottomMargin = 10.;
constexpr size_t kInitialsSize = 8;
constexpr ZYQColor kInitialsColor = makeZYQColor(245, 242, 219, 255);
constexpr ZYQColor kPhotoHoverColor = makeZYQColor(156, 203, 255, 50);
// Shorter links cannot be a web address: the photo does not light up for them.
constexpr size_t kShortestLink = 8;

}  // namespace

ZYQDesignerLogo::ZYQDesignerLogo(const ZYQRect& rect, int32_t tag) : ZYQCustomControl(rect, tag, nullptr) {
    setViewSize(rect);
}

void ZYQDesignerLogo::setViewSize(const ZYQRect& rect) {
    ZYQCustomControl::setViewSize(rect);
    // Example: a view from x 0 to 200 with bottom 400 gives a photo from (40, 270) to (160, 390).
    const double left = rect.left + (rect.getWidth() - kPhotoSize) / 2.;
    const double top = rect.bottom - kPhotoSize - kPhotoBottomMargin;
    photo = {left, top, left + kPhotoSize, top + kPhotoSize};
}

void ZYQDesignerLogo::setDesignerIndex(int32_t index) {
    // Any negative value becomes -1. This refresh updates only the stored link, since it asks for
    // neither logo nor name.
    designer = index < 0 ? -1 : index;
    readDesigner(nullptr, nullptr);
}

void ZYQDesignerLogo::readDesigner(ZYQBitmap** logo, char* name) {
    if (designer < 0) {
        webAddress[0] = '\0';
        return;
    }
    ZYQDesignerInfo info{};
    getDesignerInfo(designer, &info);
    // Both fields are terminated in their last byte before they are copied, so an unterminated
    // field cannot be read past its end.
    info.webAddress[sizeof info.webAddress - 1] = '\0';
    info.name[sizeof info.name - 1] = '\0';
    copyTextTruncated(webAddress, sizeof webAddress, info.webAddress);
    if (logo)
        *logo = info.logo;
    // The caller's buffer must hold sizeof info.name bytes; draw sizes its buffer from the same
    // field.
    if (name)
        copyTextTruncated(name, sizeof info.name, info.name);
}

void ZYQDesignerLogo::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    const ZYQRect& r = viewRect;
    context->setLineWidth(2.);
    context->setFillColor(kBrowserListFillColor);
    context->drawRect(r, kZYQDrawFilled);
    // Open at the top: the category column above closes the frame.
    context->setFrameColor(kBrowserLineColor);
    context->drawLine({r.left, r.top}, {r.left, r.bottom});
    context->drawLine({r.left, r.bottom}, {r.right, r.bottom});
    context->drawLine({r.right, r.bottom}, {r.right, r.top});
    ZYQBitmap* logo = nullptr;
    char name[sizeof(ZYQDesignerInfo::name)] = {};
    // Reading on each draw keeps the link in step with what getDesignerInfo returns now.
    readDesigner(&logo, name);
    if (designer < 0)
        return;
    if (logo) {
        context->drawBitmap(logo, photo, {0., 0.}, 1.f);
    } else {
        char initials[kInitialsSize];
        // Without a logo bitmap, the initials are made from the name into an 8-byte buffer and
        // drawn centred in the photo area.
        designerInitials(name, initials);
        context->setFont(gFontComicSans32);
        context->setFontColor(kInitialsColor);
        context->drawString(initials, photo, kZYQAlignCenter);
    }
    // The link must be longer than 8 bytes, so a link of exactly 8 bytes also leaves the photo
    // unlit.
    if (hover && std::strlen(webAddress) > kShortestLink) {
        context->setFillColor(kPhotoHoverColor);
        context->setFrameColor(kPhotoHoverColor);
        context->drawRect(photo, kZYQDrawFilledAndStroked);
    }
}

int32_t ZYQDesignerLogo::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    // Only a left press inside the photo, border included, opens the link, and only when the link
    // is non-empty. The hover mark is cleared at once.
    if ((buttons & kZYQLeftButton) && containsClosed(photo, where) && webAddress[0] != '\0') {
        ZYQsonics::platformOpener().openUrl(webAddress);
        hover = 0;
        redrawPeer();
    }
    // Any press, on the photo or not, raises closing only while valueChanged runs. A listener must
    // therefore call clickedOutside from inside that call, because the flag is 0 again before this
    // returns.
    closing = 1;
    valueChanged();
    redrawPeer();
    closing = 0;
    return kZYQMouseHandledNoMoreEvents;
}

int32_t ZYQDesignerLogo::onMouseMoved(const ZYQPoint& where, const int32_t&) {
    // Closed containment: a pointer on the photo's border counts as hovering, matching the click
    // test.
    hover = containsClosed(photo, where) ? 1 : 0;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQDesignerLogo::onMouseExited(const ZYQPoint& where, const int32_t& buttons) {
    ZYQCustomControl::onMouseExited(where, buttons);
    // Leaving the view clears both marks, so neither hover nor closing outlives the pointer.
    hover = 0;
    closing = 0;
    redrawPeer();
    return kZYQMouseHandled;
}
