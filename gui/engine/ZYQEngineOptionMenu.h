// GUI engine: the peer of a control that pops up the system's menu.
#pragma once

#include "gui/engine/ZYQEngineView.h"

// Entry types of addEntry; any other value (-1 by convention) is an ordinary entry.
enum : int32_t {
    kZYQMenuEntryDisabled = 1,
    kZYQMenuEntrySeparator = 2,
};

class ZYQEngineOptionMenu : public ZYQEngineView {
public:
    // A negative index appends after the entries appended so far.
    virtual void addEntry(const char* title, int32_t index, int32_t type) = 0;
    // The entry must exist.
    virtual void setEntryTitle(const char* title, int32_t index) = 0;
    virtual void setCurrent(int32_t index) = 0;
    virtual int32_t getCurrent() = 0;
    // Null when there is no entry at the index.
    virtual const char* getEntryTitle(int32_t index) = 0;
    virtual int32_t getNbEntries() = 0;
    virtual void removeEntry(int32_t index) = 0;
    virtual bool removeAllEntries() = 0;
    virtual bool isPopupOpen() = 0;
    virtual void popup() = 0;
    virtual void reservedMenuOperation() {}
};
