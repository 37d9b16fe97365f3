// GUI engine: a transparent button as large as the editor, lying under an open modal menu, so
// that a click anywhere outside the menu reaches the menu (which closes on it).
#pragma once

#include "gui/engine/ZYQKickButton.h"

class ZYQModalOptionMenu;
class ZYQModalOptionMenuPackageHandler;

class ZYQModalOptionMenuMouseCatcher : public ZYQKickButton {
public:
    ZYQModalOptionMenuMouseCatcher(const ZYQRect& viewRect, int32_t tag);
    ~ZYQModalOptionMenuMouseCatcher() override;

    // Neither is owned.
    void setMenu(ZYQModalOptionMenu* value) { menu = value; }
    void setHandler(ZYQModalOptionMenuPackageHandler* value) { handler = value; }

    void draw(ZYQDrawContext* context) override;
    // The press goes to the menu; a double click also to the handler.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

private:
    ZYQModalOptionMenu* menu = nullptr;
    ZYQModalOptionMenuPackageHandler* handler = nullptr;
};
