// Test double: a drawing context that keeps what the bar's controls draw as data (strings with
// their rect and colour, polygons, lines, rects and paths with their colours) for the tests to
// measure.
#pragma once

#include "RecordingDrawContext.h"

#include <memory>
#include <string>
#include <vector>

namespace bar_test {

using Points = std::vector<ZYQPoint>;

// color is the font colour in effect when the string is drawn, not the fill colour.
struct DrawnString {
    std::string text;
    ZYQRect rect;
    ZYQColor color;
};

// fill and frame are the colours set when the shape is drawn; lines reuse this record with style
// 0.
struct DrawnShape {
    Points points;
    int32_t style;
    ZYQColor fill;
    ZYQColor frame;
};

struct DrawnRect {
    ZYQRect rect;
    int32_t style;
    ZYQColor fill;
};

struct DrawnPath {
    std::vector<Points> subpaths;
    int32_t mode;
    ZYQColor fill;
    ZYQColor frame;
};

// Keeps only each subpath's start, its line ends and each curve's end point; arcs, ellipses, rects
// and round rects leave no trace. beginSubpath must come before any addLine or curve, since those
// append to the last subpath.
class RecordingPath : public ZYQGraphicsPath {
public:
    void addArc(const ZYQRect&, double, double, bool) override {}
    void addEllipse(const ZYQRect&) override {}
    void addRect(const ZYQRect&) override {}
    void addPath(ZYQGraphicsPath*) override {}
    void addLine(const ZYQPoint& to) override { subpaths.back().push_back(to); }
    void addBezierCurve(const ZYQPoint&, const ZYQPoint&, const ZYQPoint& end) override { subpaths.back().push_back(end); }
    void beginSubpath(const ZYQPoint& start) override { subpaths.push_back({start}); }
    void closeSubpath() override {}
    void addRoundRect(const ZYQRect&, double) override {}
    bool hitTest(const ZYQPoint&, bool) override { return false; }
    // The last point recorded, or a default point when no subpath has been started.
    ZYQPoint getCurrentPosition() override { return subpaths.empty() ? ZYQPoint{} : subpaths.back().back(); }
    ZYQRect getBoundingBox() override { return {}; }
    // Only flags the path; the recorder keeps ownership in made, so a released path stays
    // readable.
    void release() override { released = true; }

    std::vector<Points> subpaths;
    bool released = false;
};

class BarDrawRecorder : public fakes::RecordingDrawContext {
public:
    void setFillColor(const ZYQColor& c) override { fill = c; }
    void setFrameColor(const ZYQColor& c) override { frame = c; }
    // fontColor comes from the base recording context.
    void drawString(const char* text, const ZYQRect& rect, ZYQTextAlign) override {
        strings.push_back({text, rect, fontColor});
    }
    void drawPolygon(const ZYQPoint* points, int32_t count, ZYQDrawStyle style) override {
        shapes.push_back({Points(points, points + count), style, fill, frame});
    }
    void drawRect(const ZYQRect& rect, ZYQDrawStyle style) override { rects.push_back({rect, style, fill}); }
    void drawLine(const ZYQPoint& a, const ZYQPoint& b) override { lines.push_back({{a, b}, 0, fill, frame}); }
    // The recorder owns every path it hands out, so each stays valid for the recorder's lifetime
    // whatever the drawing code does with it.
    ZYQGraphicsPath* createGraphicsPath() override {
        made.push_back(std::make_unique<RecordingPath>());
        return made.back().get();
    }
    void drawGraphicsPath(ZYQGraphicsPath* path, int32_t mode) override {
        // The cast relies on the path having come from createGraphicsPath; its subpaths are
        // copied, so later edits to the path leave the record unchanged.
        paths.push_back({static_cast<RecordingPath*>(path)->subpaths, mode, fill, frame});
    }

    // True when no paths were made at all.
    bool allPathsReleased() const {
        for (const auto& path : made)
            if (!path->released)
                return false;
        return true;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : strings)
            out.push_back(s.text);
        return out;
    }

    ZYQColor fill{};
    ZYQColor frame{};
    std::vector<DrawnString> strings;
    std::vector<DrawnShape> shapes;
    std::vector<DrawnRect> rects;
    std::vector<DrawnShape> lines;
    std::vector<DrawnPath> paths;
    std::vector<std::unique_ptr<RecordingPath>> made;
};

// Compares all four components exactly, alpha included.
inline bool sameColor(const ZYQColor& a, const ZYQColor& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

inline std::string colorText(const ZYQColor& c) { return fakes::RecordingDrawContext::colorText(c); }

}  // namespace bar_test
