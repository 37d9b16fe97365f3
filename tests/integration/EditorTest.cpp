#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// The plug-in's editor opened by lumenta-host in a real X11 window and captured.
TEST(EditorTest, HostOpensThePanelUnderThePresetBarAndCapturesIt)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const fs::path shot = fs::temp_directory_path() / ("lumenta-editor-" + std::to_string(::getpid()) + ".png");
    // Under AddressSanitizer the host checks for leaks with the libraries' own memory suppressed
    // (full stacks, so the suppressions can name the library functions).
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 ") +
                                "LSAN_OPTIONS=suppressions=" + ZYQ_LEAK_SUPPRESSIONS + " \"" + ZYQ_HOST_PATH +
                                "\" editor \"" + ZYQ_BUNDLE_PATH + "\" --screenshot \"" + shot.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);

    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // The product panel (814 x 183 points) under the 52-point preset bar strip, at 100 %.
    EXPECT_EQ(cairo_image_surface_get_width(image), 814);
    EXPECT_EQ(cairo_image_surface_get_height(image), 235);

    // The panel's artwork is drawn: the product area is not one flat colour.
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const uint32_t first = *reinterpret_cast<const uint32_t*>(pixels + 60 * stride);
    int differing = 0;
    for (int y = 60; y < 230; y += 5)
        for (int x = 0; x < 814; x += 5)
            differing += *reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) != first;
    EXPECT_GT(differing, 1000);

    // The preset bar's strip: its dark background, the light name field, the configuration
    // button's lines.
    auto rgb = [&](int x, int y) { return *reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) & 0xFFFFFF; };
    EXPECT_EQ(rgb(600, 40), 0x1E1E1Eu);
    EXPECT_EQ(rgb(160, 19), 0xDFDFDFu);
    EXPECT_EQ(rgb(480, 8), 0xDFDFDFu);
    int lit = 0;
    for (int y = 7; y <= 19; ++y)
        lit += (rgb(800, y) & 0xFF) > 90;
    EXPECT_GE(lit, 3);
    cairo_surface_destroy(image);
    fs::remove(shot);
}

// A GUI scale stored in the host's user defaults is the zoom the editor opens at: 150 % of the
// 814 x 235 editor, snapped to whole pixels of height.
TEST(EditorTest, HostOpensTheEditorAtTheStoredZoom)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const std::string id = std::to_string(::getpid());
    const fs::path config = fs::temp_directory_path() / ("lumenta-zoom-config-" + id);
    const fs::path shot = fs::temp_directory_path() / ("lumenta-zoom-" + id + ".png");
    fs::create_directories(config / "ZYQsonics");
    // The stored value is the zoom factor divided by 10.
    std::ofstream(config / "ZYQsonics" / "host-lumenta-host.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict><key>ZYQ Lumenta: 80</key><real>0.15</real></dict></plist>\n";
    const std::string command = std::string("XDG_CONFIG_HOME=\"") + config.string() +
                                "\" ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS=suppressions=" +
                                ZYQ_LEAK_SUPPRESSIONS + " \"" + ZYQ_HOST_PATH + "\" editor \"" + ZYQ_BUNDLE_PATH +
                                "\" --screenshot \"" + shot.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);

    cairo_surface_t* image = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1219);
    EXPECT_EQ(cairo_image_surface_get_height(image), 352);
    // The percentage button shows the zoom: its label lifts the strip's grey at its left end.
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    int lit = 0;
    for (int y = 5; y < 35; ++y)
        for (int x = 10; x < 80; ++x)
            lit += (*reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) & 0xFF) > 120;
    EXPECT_GT(lit, 20);
    cairo_surface_destroy(image);
    fs::remove(shot);
    fs::remove_all(config);
}
