/*
 * Checks the parameters controller against a master stub that records the ids sent to it and has
 * no preset manager. One test counts calls to the shared image release hook across two
 * controllers. Another checks stored values, the frequency text shaped by kMfTimes10, and refused
 * state transfer. The last attaches an update checker that the controller must free.
 */
#include "controller/LumentaController.h"
#include "effect/tables/MasterController.h"
#include "update/UpdateChecker.h"

#include <gtest/gtest.h>

namespace {

// A master with no preset manager: enough for the parameters controller's own behaviour.
class BareMaster : public ZYQMasterController {
public:
    // Records each id so a refused setState can be shown to send nothing to the master.
    void setParameter(int32_t id, double) override { sent.push_back(id); }
    void setPreference(int32_t, double) override {}
    void getPreference(int32_t, double*) override {}
    bool sendToProcessor(const void*, int32_t) override { return false; }
    ZYQPresetManager* getPresetManager() override { return nullptr; }
    ZYQBaseParametersController* getParametersController() override { return nullptr; }
    ZYQBaseEditor* getProductEditor() override { return nullptr; }
    void beginEdit(int32_t) override {}
    void endEdit(int32_t) override {}
    std::vector<int32_t> sent;
};

int gReleases = 0;
bool gStillUnusedWhenReleased = false;

// Installed as the shared release hook: it counts its calls and stores what the given callback
// returns at that moment, which the first test expects to be true.
void recordRelease(bool (*stillUnused)())
{
    ++gReleases;
    gStillUnusedWhenReleased = stillUnused();
}

}  // namespace

TEST(ParametersControllerTest, ImagesAreDroppedWhenTheLastInstanceGoes)
{
    ZYQBaseParametersController::setSharedBitmapRelease(&recordRelease);
    // Reset after installing the hook so a count left by earlier code cannot leak into this test.
    gReleases = 0;
    BareMaster master;
    auto* first = createParametersController(&master);
    auto* second = createParametersController(&master);
    delete first;
    // The second controller is still alive, so no release has happened yet.
    EXPECT_EQ(gReleases, 0);
    delete second;
    EXPECT_EQ(gReleases, 1);
    EXPECT_TRUE(gStillUnusedWhenReleased);
    ZYQBaseParametersController::setSharedBitmapRelease(nullptr);
}

TEST(ParametersControllerTest, ValuesTextsAndState)
{
    BareMaster master;
    ZYQLumentaController controller(&master);
    EXPECT_EQ(controller.value(13), 0.35);
    controller.setParamNormalized(41, 0.3);
    controller.setParamNormalized(13, 0.9);
    EXPECT_EQ(controller.value(13), 0.9);

    struct Case {
        double times10;
        double value;
        const char* text;
    } cases[] = {{0.4, 0.5, "260Hz"}, {0.6, 0.5, "2.60kHz"}, {1.0, 1.0, "10.0kHz"}, {1.0, 7.0, "10.0kHz"}};
    for (const Case& c : cases) {
        controller.setParamNormalized(kMfTimes10, c.times10);
        // Zeroed so a call that writes nothing compares as an empty string rather than stack
        // contents.
        char text[64] = {};
        controller.getParamStringByValue(kMfFreq, text, c.value);
        EXPECT_STREQ(text, c.text) << c.times10 << " " << c.value;
    }

    // Without a preset manager there is no state to give or take.
    uint8_t* data = nullptr;
    // getState returns the size it gives, zero here.
    EXPECT_EQ(controller.getState(&data), 0);
    uint8_t bytes[4] = {};
    EXPECT_FALSE(controller.setState(bytes, 4));
    EXPECT_TRUE(master.sent.empty());
}

TEST(ParametersControllerTest, OwnsItsUpdateChecker)
{
    BareMaster master;
    auto* controller = createParametersController(&master);
    controller->updateChecker = new ZYQUpdateChecker();  // deleted with its owner (ASan checks)
    EXPECT_FALSE(controller->updateStatus.notify);
    // With notify still false, a refresh that is told false must still mark the status as
    // evaluated.
    controller->refreshUpdateStatus(false);
    EXPECT_TRUE(controller->updateStatusEvaluated);
    delete controller;
}
