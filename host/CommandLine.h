// Host: the lumenta-host command line.
#pragma once

#include "host/EditorCommand.h"
#include "host/Render.h"

#include <string>
#include <vector>

namespace ZYQsonics::Host {

enum class Command { Help, Info, Render, Editor };

struct CommandLine {
    Command command = Command::Info;
    std::string bundle;
    RenderOptions render;
    EditorOptions editor;
};

// False with a message for anything that is not a valid command line. "--help" or "-h" as the
// first argument asks for the usage.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);

extern const char* const kUsage;

}  // namespace ZYQsonics::Host
