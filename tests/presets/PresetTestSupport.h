// Shared helpers of the preset tests: a fresh preferences folder per test, record builders,
// byte-order flipping of images and containers.
#pragma once

#include "platform/FilePreferencesProvider.h"
#include "platform/Platform.h"
#include "platform/TemporaryFolder.h"
#include "presets/PresetFormat.h"
#include "presets/PresetImage.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace presets_test {

// Points the process's preferences at a fresh folder for the life of the object.
class FreshPreferences {
public:
    FreshPreferences()
        : provider_(folder_.path(), "test-host"), scoped_(&provider_) {}
    const std::string& folder() const { return folder_.path(); }

private:
    ZYQsonics::TemporaryFolder folder_;
    ZYQsonics::FilePreferencesProvider provider_;
    ZYQsonics::ScopedPreferences scoped_;
};

inline ZYQPresetRecord makeRecord(const char* name, float base) {
    ZYQPresetRecord record{};
    setPresetName(&record, name);
    for (int i = 0; i < kPresetParamCount; ++i) record.params[i] = base + 0.01f * static_cast<float>(i);
    return record;
}

inline bool sameRecord(const ZYQPresetRecord& a, const ZYQPresetRecord& b) {
    return std::memcmp(&a, &b, sizeof(ZYQPresetRecord)) == 0;
}

inline void swap32(uint8_t* p) {
    std::swap(p[0], p[3]);
    std::swap(p[1], p[2]);
}

// Rewrites every 32-bit field of a header and its chunks in the other byte order (the data
// walked is `dataLength` bytes after the header).
inline void flipByteOrder(uint8_t* bytes, size_t dataLength) {
    swap32(bytes);
    for (size_t offset = 5; offset < kPresetHeaderSize; offset += 4) swap32(bytes + offset);
    size_t position = kPresetHeaderSize;
    const size_t end = kPresetHeaderSize + dataLength;
    while (position + kChunkHeaderSize <= end) {
        const uint32_t type = readField(bytes + position, false);
        const uint32_t size = readField(bytes + position + 4, false);
        for (size_t field = 0; field < 12; field += 4) swap32(bytes + position + field);
        if (type == kChunkParameter) {
            swap32(bytes + position + 12);
            swap32(bytes + position + 24);
        }
        position += kChunkHeaderSize + size;
    }
}

inline void putField(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    writeField(bytes.data() + offset, value);
}

inline void putFloat(std::vector<uint8_t>& bytes, size_t offset, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    writeField(bytes.data() + offset, bits);
}

}  // namespace presets_test

#include "effect/tables/MasterController.h"
#include "platform/FileSystem.h"
#include "presets/PresetManager.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace presets_test {

// A home folder, preferences, a clock, an opener and an alert sink of the test's own.
class PresetEnvironment {
public:
    PresetEnvironment()
        : files_(home_.path()), scopedFiles_(&files_), scopedClock_(&clock),
          scopedOpener_(&opener), scopedAlerts_(&alerts) {
        clock.milliseconds = 1000000;
    }
    std::string home() const { return home_.path(); }
    std::string userFolder() const { return home_.path() + "/Documents/ZYQsonics/User Presets/ZYQ Lumenta"; }

    // Writes a preset file below the user folder ("" for the main folder).
    void addPreset(const std::string& subfolder, const std::string& fileName, const ZYQPresetRecord& record) {
        const std::string folder = subfolder.empty() ? userFolder() : userFolder() + "/" + subfolder;
        std::filesystem::create_directories(folder);
        const auto image = buildPresetImage(record, 0, 100);
        std::ofstream(folder + "/" + fileName, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }

    ZYQsonics::FakeClock clock;
    ZYQsonics::RecordingOpener opener;
    ZYQsonics::RecordingAlertSink alerts;

private:
    ZYQsonics::TemporaryFolder home_;
    FreshPreferences preferences_;
    ZYQsonics::FixedHomeFileSystem files_;
    ZYQsonics::ScopedFileSystem scopedFiles_;
    ZYQsonics::ScopedClock scopedClock_;
    ZYQsonics::ScopedOpener scopedOpener_;
    ZYQsonics::ScopedAlertSink scopedAlerts_;
};

// Records what the preset manager sends; can echo every change back like the controller.
class RecordingController : public ZYQMasterController {
public:
    void setParameter(int32_t id, double value) override {
        sent.emplace_back(id, value);
        if (echoTo) echoTo->setParameter(static_cast<uint32_t>(id), echoOffset + value);
    }
    void setPreference(int32_t, double) override {}
    void getPreference(int32_t, double*) override {}
    bool sendToProcessor(const void*, int32_t) override { return true; }
    ZYQPresetManager* getPresetManager() override { return echoTo; }
    ZYQBaseParametersController* getParametersController() override { return nullptr; }
    ZYQBaseEditor* getProductEditor() override { return nullptr; }
    void beginEdit(int32_t) override {}
    void endEdit(int32_t) override {}

    std::vector<std::pair<int32_t, double>> sent;
    ZYQPresetManager* echoTo = nullptr;
    double echoOffset = 0.0;
};

}  // namespace presets_test
