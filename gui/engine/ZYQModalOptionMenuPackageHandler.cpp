/*
 * Drives a button that opens and closes a modal option menu. The first left press builds the menu
 * (setupMenu), then a transparent layer holding a full-size mouse catcher and the menu
 * (createMenuLayer); every press then toggles between showMenu and hideMenu. showMenu sizes the
 * menu to its items once, places it from the press anchor by the placement code, and hands the
 * layer to the engine as its modal view. The menuInLayer flag decides whether the handler or the
 * layer deletes the menu, and draw shows the selected item's title.
 */
#include "gui/engine/ZYQModalOptionMenuPackageHandler.h"

#include "gui/engine/ZYQBaseEditor.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQModalOptionMenu.h"
#include "gui/engine/ZYQModalOptionMenuMouseCatcher.h"
#include "gui/engine/ZYQPalettes.h"
#include "gui/engine/ZYQViewContainer.h"

#include <cmath>

namespace {
// Added to the editor height in layerRect, so the layer also covers this many points below the
// editor.
constexpr double kPresetBarHeight = 52.;
// Padding on each side when showMenu sizes the menu: width is item width + 8, height is item count
// x item height + 8.
constexpr double kMenuMargin = 4.;
}  // namespace

ZYQModalOptionMenuPackageHandler::ZYQModalOptionMenuPackageHandler(const ZYQRect& rect, int32_t tag,
                                                                   ZYQBitmap* background)
    : ZYQKickButton(rect, tag, background) {}

ZYQModalOptionMenuPackageHandler::~ZYQModalOptionMenuPackageHandler() {
    if (menu && !menuInLayer)
        delete menu;
    layer = nullptr;
    menu = nullptr;
    mouseCatcher = nullptr;
}

ZYQModalOptionMenu* ZYQModalOptionMenuPackageHandler::createMenu() { return new ZYQModalOptionMenu(menuRect, tag); }

void ZYQModalOptionMenuPackageHandler::setupMenu() {
    // The rect createMenu gives the new menu; showMenu later replaces it with the placed rect.
    menuRect = {0., 0., 200., 340.};
    // A previous menu is deleted only if it never reached the layer, since a menu in the layer
    // belongs to the layer.
    if (menu && !menuInLayer)
        delete menu;
    menu = createMenu();
    // The new menu stays the handler's until createMenuLayer gets it into the layer.
    menuInLayer = false;
    if (menu)
        menu->setHandler(this);
}

ZYQRect ZYQModalOptionMenuPackageHandler::layerRect() const {
    ZYQMasterGraphicalEngine* engine = getEngine();
    // An editor 800 wide and 600 high gives the layer 0, 0, 800, 652.
    if (ZYQBaseEditor* editor = engine ? engine->getProductEditor() : nullptr)
        return {0., 0., editor->rect.getWidth(), editor->rect.getHeight() + kPresetBarHeight};
    return {0., 0., 1920., 1080.};
}

void ZYQModalOptionMenuPackageHandler::createMenuLayer() {
    ZYQMasterGraphicalEngine* engine = getEngine();
    if (!engine || !menu)
        return;
    const ZYQRect rect = layerRect();
    layer = engine->createViewContainer(rect);
    // With no container, layer stays null and the next press tries again.
    if (!layer)
        return;
    const ZYQColor transparent{};
    layer->setBackgroundColor(&transparent);
    // The catcher spans the whole layer, so a press anywhere outside the menu reaches it; it is
    // added before the menu.
    mouseCatcher = new ZYQModalOptionMenuMouseCatcher(rect, tag);
    mouseCatcher->setMenu(menu);
    mouseCatcher->setHandler(this);
    // A refused catcher is deleted here, and showMenu then declines to open.
    if (!layer->addView(mouseCatcher)) {
        delete mouseCatcher;
        mouseCatcher = nullptr;
    }
    // Ownership passes to the layer only when addView accepts the menu; the destructor and
    // setupMenu read this flag.
    menuInLayer = layer->addView(menu);
    shown = false;
}

void ZYQModalOptionMenuPackageHandler::showMenu() {
    ZYQMasterGraphicalEngine* engine = getEngine();
    // Nothing happens while already shown or while any piece of the layer is missing.
    if (shown || !menu || !mouseCatcher || !layer || !engine)
        return;
    // Sizes the menu once from its items, keeping its top-left corner: 5 items of height 20 and
    // width 150 give 158 x 108.
    if (menu->needsLayout()) {
        const ZYQRect& at = menu->getViewSize();
        const double count = static_cast<double>(menu->getItems().size());
        menu->setViewSize({at.left, at.top, at.left + menu->getItemWidth() + 2. * kMenuMargin,
                           at.top + count * menu->getItemHeight() + 2. * kMenuMargin});
        menu->setNeedsLayout(false);
    }
    const double w = menu->getViewSize().getWidth();
    const double h = menu->getViewSize().getHeight();
    ZYQPoint at;
    // The top-left corner comes from the anchor: below the button with a 1-point gap, above it by
    // the menu height plus 1, or below and shifted so that a 200-point menu ends at the button's
    // right edge.
    if (placement == kZYQMenuBelow)
        at = {anchor.x, anchor.y + viewRect.getHeight() + 1.};
    else if (placement == kZYQMenuAbove)
        at = {anchor.x, anchor.y - h - 1.};
    else
        at = {anchor.x + viewRect.getWidth() - 200., anchor.y + viewRect.getHeight() + 1.};
    // extraOffset moves the whole rect; its width and height stay those of the sized menu.
    menuRect = {at.x + extraOffset.x, at.y + extraOffset.y, at.x + w + extraOffset.x, at.y + h + extraOffset.y};
    // Layer and catcher are resized on every show, so a change in the editor's size between shows
    // is followed.
    const ZYQRect rect = layerRect();
    layer->setViewSize(rect);
    mouseCatcher->setViewSize(rect);
    menu->setViewSize(menuRect);
    // shown follows the engine's answer, so a refused modal view leaves the next press trying to
    // show again.
    shown = engine->beginModalView(layer);
}

void ZYQModalOptionMenuPackageHandler::hideMenu() {
    ZYQMasterGraphicalEngine* engine = getEngine();
    // endModalView is called only for a layer this handler put up; shown is cleared either way.
    if (shown && layer && engine)
        engine->endModalView();
    shown = false;
}

void ZYQModalOptionMenuPackageHandler::onMenuDoubleClick(const ZYQPoint&, const int32_t&) {}

void ZYQModalOptionMenuPackageHandler::setValue(double newValue) {
    // Passing the value on moves the menu's selection, which the caption in draw is taken from.
    ZYQBaseControl::setValue(newValue);
    if (menu)
        menu->setValue(newValue);
}

void ZYQModalOptionMenuPackageHandler::setTag(int32_t newTag) {
    // A negative tag would bounce between handler and menu for ever; it is ignored.
    if (newTag == tag || newTag < 0)
        return;
    // Stored first, so any call back with this same tag returns at the check above.
    tag = newTag;
    if (engineView)
        engineView->setTag(newTag);
    if (menu)
        menu->setTag(newTag);
    if (mouseCatcher)
        mouseCatcher->setTag(newTag);
}

void ZYQModalOptionMenuPackageHandler::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    const ZYQRect& r = viewRect;
    context->setFillColor(kMenuButtonBackgroundColor);
    // Four filled 8-point circles at the corners and two overlapping rects, one inset 4 vertically
    // and one inset 4 horizontally, give a background whose corners are rounded with radius 4.
    for (const ZYQPoint& corner : {ZYQPoint{r.left, r.top}, ZYQPoint{r.right - 8., r.top},
                                   ZYQPoint{r.left, r.bottom - 8.}, ZYQPoint{r.right - 8., r.bottom - 8.}})
        context->drawEllipse({corner.x, corner.y, corner.x + 8., corner.y + 8.}, kZYQDrawFilled);
    context->drawRect({r.left, r.top + 4., r.right, r.bottom - 4.}, kZYQDrawFilled);
    context->drawRect({r.left + 4., r.top, r.right - 4., r.bottom}, kZYQDrawFilled);

    const ZYQColor& iconColor = hover ? kMenuButtonHoverTextColor : kMenuButtonTextColor;
    context->setLineWidth(1.);
    context->setFrameColor(iconColor);
    // Three 10-point lines, 3 apart, sit around the rounded-up middle: a 21-point button at top 0
    // gives mid 11 and lines at 8, 11 and 14.
    const double mid = r.top + std::ceil(r.getHeight() / 2.);
    for (double y : {mid, mid - 3., mid + 3.})
        context->drawLine({r.right - 4., y}, {r.right - 14., y});

    if (!menu)
        return;
    const int32_t selected = menu->getSelectedIndex();
    const auto& items = menu->getItems();
    // Empty when no item is selected or the index is out of range.
    const char* caption = selected >= 0 && selected < static_cast<int32_t>(items.size()) ? items[selected].title : "";
    context->setFont(gFontArial10);
    context->setFontColor(iconColor);
    context->drawString(caption, r, kZYQAlignCenter);
}

int32_t ZYQModalOptionMenuPackageHandler::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    // Only the left button acts; any other press is swallowed.
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    pressed = true;
    if (ZYQMasterGraphicalEngine* engine = getEngine()) {
        // The anchor moves the button's corner by the gap between the engine's mouse position and
        // the local press point: view at (10, 20), press at (15, 25) and mouse at (115, 225) give
        // (110, 220).
        engine->getMousePosition(&mousePosition);
        anchor = {viewRect.left + (mousePosition.x - where.x), viewRect.top + (mousePosition.y - where.y)};
    }
    // Menu and layer are built on the first press and rebuilt only when missing.
    if (!menu)
        setupMenu();
    if (!layer)
        createMenuLayer();
    if (shown)
        hideMenu();
    else
        showMenu();
    // The button's own value returns to 0 after each press, before the redraw.
    value = 0.;
    pressed = false;
    redrawPeer();
    return kZYQMouseHandledNoMoreEvents;
}
