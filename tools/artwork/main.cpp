// Draws the GUI artwork of the plug-in into PNG files (committed under resources/), or renders a
// contact sheet of a resource folder.
//   artwork OUTPUT_DIR
//   artwork --contact-sheet RESOURCE_DIR OUT.png
#include "tools/artwork/Canvas.h"
#include "tools/artwork/ContactSheet.h"
#include "tools/artwork/Knob.h"
#include "tools/artwork/Logo.h"
#include "tools/artwork/Panel.h"
#include "tools/artwork/Switch.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace artwork;

// Returns count evenly spaced positions from 0 to 1 inclusive; count must be at least 2, e.g. 5
// gives 0, 0.25, 0.5, 0.75 and 1.
std::vector<double> evenTicks(int count) {
    std::vector<double> ticks;
    for (int i = 0; i < count; ++i)
        ticks.push_back(double(i) / (count - 1));
    return ticks;
}

const KnobStyle kGainKnob{90., 41, 7, evenTicks(9), false, true};
const KnobStyle kLowCutKnob{90., 49, 7, evenTicks(7), false, false};
const KnobStyle kMidFrequencyKnob{67., 49, 7, evenTicks(7), false, false};
const KnobStyle kFourStepKnob{67., 4, 1, evenTicks(4), true, false};
const KnobStyle kFiveStepKnob{67., 5, 1, evenTicks(5), true, false};

const Rgb kBandLed{1.0, 0.62, 0.14};
const Rgb kPowerLed{0.30, 0.90, 0.40};
const Rgb kSaturationLed{1.0, 0.25, 0.15};
const Rgb kModeLed{0.35, 0.70, 1.0};

// One output image: id becomes the file name, and write draws the image to the given path,
// returning false on failure.
struct Job {
    int id;
    std::function<bool(const std::string&)> write;
};

std::vector<Job> jobs() {
    // The inner lambdas copy the style, or the size and colour, so each Job owns its arguments
    // after jobs() returns.
    auto knob = [](const KnobStyle& style) { return [style](const std::string& p) { return writeKnob(p, style); }; };
    auto button = [](double side, Rgb led) { return [side, led](const std::string& p) { return writeSwitch(p, side, led); }; };
    // Several ids share the same writer and arguments and so get identical images; the list is
    // written in this order.
    return {
        {11501, writePanel},
        {11510, button(35., kPowerLed)},
        {11514, button(35., kModeLed)},
        {11515, writeMeter},
        {11516, button(35., kModeLed)},
        {11518, button(35., kSaturationLed)},
        {11540, button(35., kBandLed)},
        {11541, knob(kLowCutKnob)},
        {11543, button(35., kBandLed)},
        {11544, knob(kFourStepKnob)},
        {11548, button(35., kBandLed)},
        {11549, knob(kFiveStepKnob)},
        {11550, button(34., kBandLed)},
        {11552, button(34., kModeLed)},
        {11553, knob(kFourStepKnob)},
        {11562, knob(kGainKnob)},
        {11571, knob(kGainKnob)},
        {11573, knob(kGainKnob)},
        {11574, knob(kMidFrequencyKnob)},
        {11575, knob(kGainKnob)},
        {11579, button(35., kModeLed)},
        {11581, button(35., kBandLed)},
        {90001, writeLogo},
    };
}

int usage() {
    std::fprintf(stderr, "usage: artwork OUTPUT_DIR\n       artwork --contact-sheet RESOURCE_DIR OUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Only this exact three-argument form reaches the contact sheet, exiting with 0 on success and
    // 1 on failure.
    if (argc == 4 && std::strcmp(argv[1], "--contact-sheet") == 0)
        return writeContactSheet(argv[2], argv[3]) ? 0 : 1;
    // Any other argument count, or a lone argument starting with '-', prints the usage text and
    // exits with 2.
    if (argc != 2 || argv[1][0] == '-')
        return usage();
    const std::string outputDir = argv[1];
    for (const auto& job : jobs()) {
        // Each file is written as OUTPUT_DIR/<id>.png, e.g. 11501.png for the panel.
        const std::string path = outputDir + "/" + std::to_string(job.id) + ".png";
        // Stops at the first failure with exit code 1; files written before it stay in place.
        if (!job.write(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
