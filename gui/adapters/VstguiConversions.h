// GUI adapters: conversions between the engine's value types and VSTGUI's.
#pragma once

#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQGeometry.h"
#include "vstgui/CColor.h"
#include "vstgui/CGraphicsTransform.h"
#include "vstgui/CRect.h"

namespace ZYQsonics {

// Each conversion copies fields one to one, with no scaling or rounding.
inline VSTGUI::CPoint toCPoint(const ZYQPoint& p) { return {p.x, p.y}; }
inline VSTGUI::CRect toCRect(const ZYQRect& r) { return {r.left, r.top, r.right, r.bottom}; }
// The components keep their order: red, green, blue, alpha.
inline VSTGUI::CColor toCColor(const ZYQColor& c) { return {c.red, c.green, c.blue, c.alpha}; }
// The matrix fields go in the order m11, m12, m21, m22, dx, dy.
inline VSTGUI::CGraphicsTransform toCTransform(const ZYQTransform& t) {
    return {t.m11, t.m12, t.m21, t.m22, t.dx, t.dy};
}
// These give back engine values for points and rectangles that VSTGUI reports.
inline ZYQPoint toZYQPoint(const VSTGUI::CPoint& p) { return {p.x, p.y}; }
inline ZYQRect toZYQRect(const VSTGUI::CRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace ZYQsonics
