// VSTGUI subset: one entry of an option menu; an entry with a submenu opens it instead of being
// chosen.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/UTF8String.h"

#include <vector>

namespace VSTGUI {

class COptionMenu;

class CMenuItem : public CBaseObject {
public:
    enum Flags : int32_t { kNoFlags = 0, kDisabled = 1 << 0, kTitle = 1 << 1, kChecked = 1 << 2, kSeparator = 1 << 3 };

    explicit CMenuItem(const UTF8String& title, int32_t flags = kNoFlags, int32_t tag = -1)
        : title(title), flags(flags), tag(tag) {}
    // The item holds its own reference to the submenu.
    CMenuItem(const UTF8String& title, COptionMenu* submenu, int32_t flags = kNoFlags);
    ~CMenuItem() override;

    const UTF8String& getTitle() const { return title; }
    void setTitle(const UTF8String& value) { title = value; }
    int32_t getFlags() const { return flags; }
    bool isEnabled() const { return !(flags & kDisabled); }
    bool isChecked() const { return flags & kChecked; }
    bool isTitle() const { return flags & kTitle; }
    bool isSeparator() const { return flags & kSeparator; }
    void setEnabled(bool state) { set(kDisabled, !state); }
    void setChecked(bool state) { set(kChecked, state); }
    void setIsTitle(bool state) { set(kTitle, state); }
    void setIsSeparator(bool state) { set(kSeparator, state); }
    int32_t getTag() const { return tag; }
    void setTag(int32_t value) { tag = value; }
    COptionMenu* getSubmenu() const { return submenu.get(); }
    void setSubmenu(COptionMenu* menu);
    // Whether the item can be chosen.
    bool isSelectable() const { return isEnabled() && !isTitle() && !isSeparator(); }

private:
    void set(int32_t bit, bool state) { flags = state ? (flags | bit) : (flags & ~bit); }

    UTF8String title;
    int32_t flags;
    int32_t tag;
    SharedPointer<COptionMenu> submenu;
};

using CMenuItemList = std::vector<SharedPointer<CMenuItem>>;

}  // namespace VSTGUI
