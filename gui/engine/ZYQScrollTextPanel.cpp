/*
 * Keeps a list of text entries, each with a retained font, and mirrors each change to the
 * scroll-text peer when there is one. layoutText reads the style markers at the start of each
 * line, gathers neighbouring lines of one style into a run, and hands each run to addStyledEntry.
 * That method makes a styled font and passes it to addEntry. Only the first run gets the caller's
 * spacing; later runs get 0.
 */
#include "gui/engine/ZYQScrollTextPanel.h"

#include "gui/engine/ZYQEngineScrollTextPanel.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQGuiGlobals.h"

#include <algorithm>

namespace {

constexpr char kBoldMarker = 0x08;
constexpr char kItalicMarker = 0x0B;

bool isMarker(char c) { return c == kBoldMarker || c == kItalicMarker; }

std::string withoutMarkers(const std::string& s) {
    std::string out;
    std::copy_if(s.begin(), s.end(), std::back_inserter(out), [](char c) { return !isMarker(c); });
    return out;
}

// Splits at line feeds; a final line feed leaves an empty last line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The text "a\nb\n" gives the lines "a", "b" and "".
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

ZYQScrollTextPanel::ZYQScrollTextPanel(const ZYQRect& rect, int32_t tag)
    : ZYQBaseControl(rect, tag, nullptr, kZYQViewScrollTextPanel) {
    backColor = makeZYQColor(22, 23, 26, 200);
    if (engineView)
        engineView->setBackColor(&backColor);
}

ZYQScrollTextPanel::~ZYQScrollTextPanel() { clearEntries(); }

void ZYQScrollTextPanel::clearEntries() {
    for (ZYQScrollTextEntry& entry : entries)
        if (entry.font)
            entry.font->release();
    entries.clear();
    if (ZYQEngineScrollTextPanel* peer = panelPeer())
        peer->clearLines();
}

void ZYQScrollTextPanel::scrollTo(double y) {
    if (ZYQEngineScrollTextPanel* peer = panelPeer())
        peer->scrollTo(y);
}

ZYQEngineScrollTextPanel* ZYQScrollTextPanel::panelPeer() const {
    // Null when there is no peer or the peer is of another kind; every caller then leaves the peer
    // alone.
    return dynamic_cast<ZYQEngineScrollTextPanel*>(engineView);
}

void ZYQScrollTextPanel::addEntry(const char* text, ZYQFont* font, const ZYQColor& color, int32_t alignment,
                                  double spaceBefore) {
    ZYQScrollTextEntry entry;
    entry.text = text ? text : "";
    // The entry takes its own reference, which clearEntries releases, so the caller keeps the
    // reference it holds.
    entry.font = font ? font : gFontArial12;
    if (entry.font)
        entry.font->retain();
    entry.color = color;
    entry.alignment = alignment;
    entry.spaceBefore = spaceBefore;
    entries.push_back(entry);
    if (ZYQEngineScrollTextPanel* peer = panelPeer())
        peer->addLine(entry.text.c_str(), entry.font, color, alignment, spaceBefore);
}

void ZYQScrollTextPanel::addStyledEntry(const char* text, int32_t style, ZYQFont* font, const ZYQColor& color,
                                        int32_t alignment, double spaceBefore) {
    ZYQFont* base = font ? font : gFontArial12;
    ZYQFont* styled = nullptr;
    // With no style bits, or a base font without a name, the caller's font is passed on unchanged,
    // and a null font still becomes the default in addEntry.
    if (style != 0 && base && base->getName())
        styled = makeFont(base->getName(), style | base->getStyle(), base->getSize());
    addEntry(text, styled ? styled : font, color, alignment, spaceBefore);
    // addEntry has retained the styled font, so the reference from makeFont is dropped here.
    if (styled)
        styled->release();
}

void ZYQScrollTextPanel::layoutText(const char* text, ZYQFont* font, const ZYQColor& color, int32_t alignment,
                                    double spaceBefore) {
    const std::string all = text ? text : "";
    // A text without any marker becomes a single entry.
    if (all.find(kBoldMarker) == std::string::npos && all.find(kItalicMarker) == std::string::npos) {
        addEntry(all.c_str(), font, color, alignment, spaceBefore);
        return;
    }
    std::string run;
    int32_t pendingBlankLines = 0;
    int32_t previousStyle = 0;
    bool firstRun = true;
    auto emit = [&](int32_t style) {
        addStyledEntry(run.c_str(), style, font, color, alignment, firstRun ? spaceBefore : 0.);
        firstRun = false;
        run.clear();
    };
    for (const std::string& line : splitLines(all)) {
        int32_t style = 0;
        size_t start = 0;
        // Leading markers OR their styles together, so bold followed by italic gives bold italic.
        for (; start < line.size() && isMarker(line[start]); ++start)
            style |= line[start] == kBoldMarker ? kFontStyleBold : kFontStyleItalic;
        // An empty line, or one of markers only, counts as blank and is held back until the next
        // text line or the end.
        if (start == line.size()) {
            ++pendingBlankLines;
            continue;
        }
        // A change of style closes the current run under the previous style; the same style joins
        // the line to the run with a line feed.
        if (!run.empty() && style != previousStyle)
            emit(previousStyle);
        else if (!run.empty())
            run += '\n';
        // Held blank lines open the new line and so go to the run after them: "a", an empty line,
        // then a bold "b" give the entries "a" and "\nb".
        run.append(static_cast<size_t>(pendingBlankLines), '\n');
        pendingBlankLines = 0;
        // Markers inside the line are dropped too; only the leading ones set the style.
        run += withoutMarkers(line.substr(start));
        previousStyle = style;
    }
    // A text ending in a blank line (a final line feed counts as one) keeps its line feeds.
    if (pendingBlankLines > 0) {
        if (!run.empty())
            run += '\n';
        run.append(static_cast<size_t>(pendingBlankLines), '\n');
    }
    // The last run is always added, so a text of only blank or marker lines still gives one entry
    // made of line feeds.
    emit(previousStyle);
}
