// GUI engine: an underlined text that opens a web link when clicked. It reports no edit; a
// listener hears of the click instead.
#pragma once

#include "gui/engine/ZYQCustomControl.h"
#include "gui/engine/ZYQScaledFont.h"

class ZYQWebsiteLinkButton;

class IZYQLinkButtonListener {
public:
    virtual ~IZYQLinkButtonListener() = default;
    // After the link was handed to the system's opener.
    virtual void linkButtonClicked(ZYQWebsiteLinkButton* button) = 0;
};

// Link and label buffers, terminator included.
constexpr size_t kZYQLinkSize = 512;
// The maker's address, from the product tables.
extern const char* const kZYQDefaultLink;

class ZYQWebsiteLinkButton : public ZYQCustomControl {
public:
    // A null link gives the maker's address; a null label shows the link without its scheme and
    // closing "/". Longer texts are cut to 511 bytes.
    ZYQWebsiteLinkButton(const ZYQRect& viewRect, int32_t tag, const char* label, const char* link);

    // Not owned.
    void setListener(IZYQLinkButtonListener* value) { listener = value; }
    const char* getLink() const { return link; }
    const char* getLabel() const { return label; }
    bool isHovered() const { return hover; }

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;
    void setScale(double factor) override;

private:
    ZYQColor normalColor = makeZYQColor(200, 200, 200, 255);
    ZYQColor hoverColor = makeZYQColor(54, 151, 207, 255);
    ZYQScaledFont font;
    char link[kZYQLinkSize];
    char label[kZYQLinkSize];
    bool hover = false;
    IZYQLinkButtonListener* listener = nullptr;
};
