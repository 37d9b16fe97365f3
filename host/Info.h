// Host: what a bundle's factory declares, as JSON.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace ZYQsonics::Host {

// Factory information, every class, and every parameter of the edit controller when the bundle
// has one. False with a message when the bundle does not load.
bool describeBundle(const std::string& bundle, nlohmann::ordered_json& out, std::string& error);

}  // namespace ZYQsonics::Host
