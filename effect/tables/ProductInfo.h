// Effect tables: the maker's and the product's identity as hosts see it.
#pragma once

namespace ZYQsonics {

constexpr const char* kVendorName = "ZYQsonics";
constexpr const char* kVendorUrl = "https://www.zyqsonics.example/";
constexpr const char* kVendorEmail = "support@zyqsonics.example";
constexpr const char* kProductName = "ZYQ Lumenta";
constexpr const char* kControllerName = "ZYQ LumentaController";
constexpr const char* kProductVersion = "1.9.0";
constexpr const char* kSdkVersion = "VST 3.7.14";
constexpr const char* kProcessorSubcategories = "Fx|EQ";
// The sample rates the processor accepts, in Hz.
constexpr double kLowestSampleRate = 20000.0;
constexpr double kHighestSampleRate = 400000.0;

}  // namespace ZYQsonics
