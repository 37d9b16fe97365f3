/*
 * Loads each image listed in kIds from a resource folder and composes them on one canvas 830
 * points wide. It first draws a preview of the panel, with image 11501 as the backdrop and one
 * frame of each strip in kPreview clipped into its place. It then draws every image at half its
 * point size with its id below, in wrapping rows. An unreadable image ends the run with false
 * after the images already loaded are freed.
 */
#include "tools/artwork/ContactSheet.h"

#include "tools/artwork/Canvas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace artwork {

namespace {

struct Image {
    int id;
    cairo_surface_t* surface;
};

// Where the panel shows each strip, with the frame shown in the preview.
struct Placement {
    int id;
    // Points from the panel origin; a cell of 0 makes the cell as wide as the whole strip. frame
    // is the index in the strip and rows the frames per column.
    double x, y, cell;
    int frame, rows;
};

const Placement kPreview[] = {
    {11510, 32, 30, 35, 1, 2},   {11518, 689, 30, 35, 0, 2},  {11562, 661, 68, 90, 26, 6},
    {11515, 757, 46, 0, 5, 8},   {11540, 90, 30, 35, 1, 2},   {11541, 63, 68, 90, 10, 7},
    {11543, 240, 30, 35, 1, 2},  {11579, 165, 95, 35, 0, 2},  {11544, 149, 20, 67, 1, 4},
    {11571, 213, 68, 90, 28, 6}, {11548, 390, 30, 35, 1, 2},  {11514, 315, 95, 35, 1, 2},
    {11574, 448, 20, 67, 30, 7}, {11549, 299, 20, 67, 2, 5},  {11573, 362, 68, 90, 14, 6},
    {11552, 464, 96, 34, 0, 2},  {11581, 539, 30, 35, 1, 2},  {11516, 614, 95, 35, 0, 2},
    {11553, 598, 20, 67, 3, 4},  {11575, 511, 68, 90, 20, 6},
};

const int kIds[] = {11501, 11510, 11514, 11515, 11516, 11518, 11540, 11541, 11543, 11544, 11548, 11549,
                    11550, 11552, 11553, 11562, 11571, 11573, 11574, 11575, 11579, 11581, 90001};

// Every id in kPreview, and 11501, is in kIds, and loading stops at the first failure, so the
// calls below always find a surface.
cairo_surface_t* find(const std::vector<Image>& images, int id) {
    for (const auto& image : images)
        if (image.id == id)
            return image.surface;
    return nullptr;
}

// Draws one frame of a strip (images are two pixels per point).
void drawFrame(cairo_t* cr, cairo_surface_t* strip, const Placement& p) {
    const double width = cairo_image_surface_get_width(strip) / kPixelsPerPoint;
    const double cell = p.cell > 0. ? p.cell : width;
    // Strip 11515 is clipped to 88 points high and to the strip's full width rather than to a
    // square cell.
    const double height = p.id == 11515 ? 88. : cell;
    // Frames run column by column: for {11562, 661, 68, 90, 26, 6}, frame 26 is column 4, row 2,
    // so the strip is shifted to 301, -112 and clipped to the 90-point cell at 661, 68.
    const int column = p.frame / p.rows;
    const int row = p.frame % p.rows;
    cairo_save(cr);
    cairo_rectangle(cr, p.x, p.y, p.id == 11515 ? width : cell, height);
    cairo_clip(cr);
    cairo_translate(cr, p.x - column * cell, p.y - row * height);
    cairo_scale(cr, 1. / kPixelsPerPoint, 1. / kPixelsPerPoint);
    cairo_set_source_surface(cr, strip, 0., 0.);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

bool writeContactSheet(const std::string& resourceDir, const std::string& outputPath) {
    std::vector<Image> images;
    for (int id : kIds) {
        const std::string path = resourceDir + "/" + std::to_string(id) + ".png";
        cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
        // A failed load still returns a surface object in an error state, so it is destroyed too.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            cairo_surface_destroy(surface);
            for (auto& image : images)
                cairo_surface_destroy(image.surface);
            return false;
        }
        images.push_back({id, surface});
    }
    constexpr double kSheetWidth = 1660.;
    Canvas canvas(kSheetWidth / 2., 1250.);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.52);
    cairo_paint(cr);
    // The assembled front panel, as the editor shows it.
    cairo_save(cr);
    cairo_translate(cr, 8., 8.);
    cairo_rectangle(cr, 0., 0., 814., 183.);
    cairo_clip(cr);
    cairo_save(cr);
    // Images hold two pixels per point, so half scale shows them at their point size.
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, find(images, 11501), 0., 0.);
    cairo_paint(cr);
    cairo_restore(cr);
    for (const auto& placement : kPreview)
        drawFrame(cr, find(images, placement.id), placement);
    cairo_restore(cr);
    // Every image at half size, with its id.
    double x = 8.;
    double y = 200.;
    double rowHeight = 0.;
    for (const auto& image : images) {
        // A quarter of the pixel size is half the point size: a 180-pixel-wide image becomes 45
        // points.
        const double w = cairo_image_surface_get_width(image.surface) / 4.;
        const double h = cairo_image_surface_get_height(image.surface) / 4.;
        // Wraps once the thumbnail would pass the 8-point right margin of the 830-point sheet.
        if (x + w > kSheetWidth / 2. - 8.) {
            x = 8.;
            y += rowHeight + 16.;
            rowHeight = 0.;
        }
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rectangle(cr, 0., 0., w, h);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.32);
        cairo_fill(cr);
        cairo_scale(cr, 0.25, 0.25);
        cairo_set_source_surface(cr, image.surface, 0., 0.);
        cairo_paint(cr);
        cairo_restore(cr);
        drawText(cr, std::to_string(image.id), x, y + h + 9., 8., {1., 1., 1.}, Align::left);
        // The step is at least 30 points, so a narrow thumbnail still leaves room for its id
        // label.
        x += std::max(w, 30.) + 10.;
        rowHeight = std::max(rowHeight, h);
    }
    for (auto& image : images)
        cairo_surface_destroy(image.surface);
    return canvas.writePng(outputPath);
}

}  // namespace artwork
