// Editor: the owner of floating windows, told when the user closed one.
#pragma once

namespace ZYQsonics {

struct ZYQFloatingWindow;

class IZYQFloatingWindowOwner {
public:
    virtual ~IZYQFloatingWindowOwner() = default;
    virtual void floatingWindowClosed(ZYQFloatingWindow* window) = 0;
};

}  // namespace ZYQsonics
