// VSTGUI subset: a view that holds child views. A container holds one reference to each child;
// children's sizes are in the container's coordinates, which its transform maps into the
// container's own view size.
#pragma once

#include "vstgui/CColor.h"
#include "vstgui/CGraphicsTransform.h"
#include "vstgui/CView.h"

#include <vector>

namespace VSTGUI {

class GetViewOptions {
public:
    GetViewOptions& deep(bool state = true) { return set(kDeep, state); }
    GetViewOptions& mouseEnabled(bool state = true) { return set(kMouseEnabled, state); }
    GetViewOptions& includeViewContainer(bool state = true) { return set(kIncludeViewContainer, state); }
    GetViewOptions& includeInvisible(bool state = true) { return set(kIncludeInvisible, state); }
    bool getDeep() const { return flags & kDeep; }
    bool getMouseEnabled() const { return flags & kMouseEnabled; }
    bool getIncludeViewContainer() const { return flags & kIncludeViewContainer; }
    bool getIncludeInvisible() const { return flags & kIncludeInvisible; }

private:
    enum : uint32_t { kDeep = 1, kMouseEnabled = 2, kIncludeViewContainer = 4, kIncludeInvisible = 8 };
    GetViewOptions& set(uint32_t bit, bool state) {
        flags = state ? (flags | bit) : (flags & ~bit);
        return *this;
    }
    uint32_t flags = 0;
};

class CViewContainer : public CView {
public:
    explicit CViewContainer(const CRect& size);
    ~CViewContainer() override;

    // Takes over the caller's reference; refused (false, reference kept by the caller) for a null
    // view or one that already has a parent.
    virtual bool addView(CView* view);
    // Inserts before the given child (at the end when it is not a child).
    virtual bool addView(CView* view, CView* before);
    // withForget releases the container's reference.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    // Moves the child to the index (0 is drawn first); false when it is not a child.
    virtual bool changeViewZOrder(CView* view, uint32_t newIndex);
    virtual bool isChild(CView* view, bool deep = false) const;
    uint32_t getNbViews() const { return static_cast<uint32_t>(children.size()); }
    CView* getView(uint32_t index) const { return index < children.size() ? children[index] : nullptr; }
    bool hasChildren() const { return !children.empty(); }
    const std::vector<CView*>& getChildren() const { return children; }

    // where is in the container's parent coordinates (like its view size).
    virtual CView* getViewAt(const CPoint& where, const GetViewOptions& options = GetViewOptions()) const;
    CView* getViewAt(const CPoint& where, bool deep, bool mustBeMouseEnabled = false) const;

    virtual void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }

    void setTransform(const CGraphicsTransform& t);
    const CGraphicsTransform& getTransform() const { return transform; }

    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    // rect is in the container's own coordinates.
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& rect);
    void invalid() override;
    // rect is in the container's own (child) coordinates.
    void invalidRect(const CRect& rect) override;
    // Marks every dirty view below for redraw; true when one was found.
    virtual bool invalidateDirtyViews();

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    CPoint& localToFrame(CPoint& point) const override;
    CPoint& frameToLocal(CPoint& point) const override;
    // Maps a point of the parent's coordinates into this container's child coordinates.
    CPoint toChildCoordinates(const CPoint& where) const;

    CView* getMouseDownView() const { return mouseDownView; }
    void clearMouseDownView();

protected:
    // Where the child coordinates' origin lies in the parent's coordinates; the frame's children
    // start at the platform view's corner whatever the frame's position.
    virtual CPoint getOrigin() const { return viewSize.getTopLeft(); }
    CRect getBoundsInParent() const { return CRect(getOrigin(), viewSize.getSize()); }
    CGraphicsTransform getChildToParentTransform() const {
        return CGraphicsTransform().translate(getOrigin().x, getOrigin().y) * transform;
    }
    void drawChildren(CDrawContext* context, const CRect& localClip);
    std::vector<CView*> children;

private:
    bool insertView(CView* view, CView* before);

    CColor backgroundColor = kBlackCColor;
    CPoint backgroundOffset;
    CGraphicsTransform transform;
    CView* mouseDownView = nullptr;
};

}  // namespace VSTGUI
