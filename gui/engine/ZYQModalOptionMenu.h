// GUI engine: the list of a modal option menu, drawn by the engine itself. A choice of item i of
// n is reported as one edit with the value i / (n - 1); a click elsewhere closes the menu and
// reports the unchanged value without an edit.
#pragma once

#include "gui/engine/ZYQCustomControl.h"

#include <vector>

class ZYQModalOptionMenuPackageHandler;

struct ZYQModalOptionMenuItem {
    // At most 63 bytes and the terminator.
    char title[64];
    // In the menu's coordinates (those of its layer).
    ZYQRect rect;
    // 1 for a heading that cannot be chosen.
    uint8_t heading;
    int32_t id;
};

class ZYQModalOptionMenu : public ZYQCustomControl {
public:
    ZYQModalOptionMenu(const ZYQRect& viewRect, int32_t tag);
    ~ZYQModalOptionMenu() override;

    void addItem(const char* title, uint8_t heading, int32_t id);
    void drawItems(ZYQDrawContext* context);

    // Selects item trunc(v x (n - 1) + 0.5); a value that names no item (NaN, negative, too
    // large, or a menu of fewer than two items) selects none.
    void setValue(double value) override;
    void setTag(int32_t tag) override;
    // Lays the items out from the rect's top-left corner.
    void setViewSize(const ZYQRect& rect) override;
    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;

    void setHandler(ZYQModalOptionMenuPackageHandler* value) { handler = value; }
    ZYQModalOptionMenuPackageHandler* getHandler() const { return handler; }
    const std::vector<ZYQModalOptionMenuItem>& getItems() const { return items; }
    int32_t getSelectedIndex() const { return selectedIndex; }
    void setSelectedIndex(int32_t index) { selectedIndex = index; }
    int32_t getHoveredIndex() const { return hoveredIndex; }
    void setHoveredIndex(int32_t index) { hoveredIndex = index; }
    bool needsLayout() const { return layoutPending; }
    void setNeedsLayout(bool state) { layoutPending = state; }
    double getItemHeight() const { return itemHeight; }
    double getItemWidth() const { return itemWidth; }
    const ZYQRect& getMenuRect() const { return menuRect; }

protected:
    // The first choice (not a heading) whose rect holds the point, inside the menu rect; or -1.
    int32_t choiceAt(const ZYQPoint& where) const;
    // Closes the menu through the handler and redraws the handler.
    void closeThroughHandler();
    void drawRoundedItem(ZYQDrawContext* context, const ZYQRect& rect, int32_t mode);

    std::vector<ZYQModalOptionMenuItem> items;
    ZYQRect menuRect;
    double itemHeight = 20.;
    double itemWidth;
    ZYQPoint margins{4., 4.};
    ZYQPoint textOffset{5., -1.};
    ZYQRect nextItemRect;
    int32_t hoveredIndex = -1;
    int32_t selectedIndex = -1;
    bool layoutPending = true;
    ZYQModalOptionMenuPackageHandler* handler = nullptr;
};
