// GUI engine: the button that shows a modal menu's current choice and opens and closes the
// menu. Menu and mouse catcher live in a layer container of their own that the editor shell
// shows as its modal view.
#pragma once

#include "gui/engine/ZYQKickButton.h"

class ZYQModalOptionMenu;
class ZYQModalOptionMenuMouseCatcher;
class ZYQViewContainer;

// Menu placements.
enum : int32_t {
    kZYQMenuAbove = 4,
    kZYQMenuBelow = 8,
    // Any other value: below, right-aligned to a 200-point menu.
};

class ZYQModalOptionMenuPackageHandler : public ZYQKickButton {
public:
    ZYQModalOptionMenuPackageHandler(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background);
    // Drops its pointers; the layer's peers own menu and catcher. A menu that never reached
    // the layer is still the handler's and is deleted.
    ~ZYQModalOptionMenuPackageHandler() override;

    virtual void setupMenu();
    virtual void createMenuLayer();
    virtual void showMenu();
    virtual void hideMenu();
    virtual ZYQModalOptionMenu* createMenu();
    // The catcher behind the open menu saw a double click.
    virtual void onMenuDoubleClick(const ZYQPoint& where, const int32_t& buttons);

    void setValue(double value) override;
    // Negative tags are ignored; a new tag goes to the peer, the menu and the catcher.
    void setTag(int32_t tag) override;
    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    void setPlacement(int32_t value) { placement = value; }
    void setExtraOffset(double dx, double dy) { extraOffset = {dx, dy}; }
    void setMenuRect(const ZYQRect& rect) { menuRect = rect; }
    ZYQModalOptionMenu* getMenu() const { return menu; }
    ZYQModalOptionMenuMouseCatcher* getMouseCatcher() const { return mouseCatcher; }
    ZYQViewContainer* getLayer() const { return layer; }
    bool isShown() const { return shown; }
    const ZYQRect& getMenuRect() const { return menuRect; }
    const ZYQPoint& getAnchor() const { return anchor; }

protected:
    // (0, 0, editor width, editor height + 52) from the product editor, else 1920 x 1080.
    ZYQRect layerRect() const;

    ZYQViewContainer* layer = nullptr;
    ZYQModalOptionMenu* menu = nullptr;
    ZYQModalOptionMenuMouseCatcher* mouseCatcher = nullptr;
    bool shown = false;
    ZYQRect menuRect;
    ZYQPoint mousePosition;
    ZYQPoint anchor;
    ZYQPoint extraOffset;
    int32_t placement = 0;

private:
    // Whether the menu was handed to the layer, whose peer then owns it.
    bool menuInLayer = false;
};
