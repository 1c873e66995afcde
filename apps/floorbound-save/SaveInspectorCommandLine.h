#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace floorbound {

// What floorbound-save was asked to do, from its command line.
struct SaveInspectorCommandLine {
    // Empty: the player's data folder, as the game finds it.
    std::filesystem::path dataFolder;
    // Empty: the content folder the game was built with.
    std::filesystem::path contentFolder;
    // keys, dump, get, set, delete, export, import or decode-record.
    std::string command;
    std::vector<std::string> arguments;
    // dump --xml
    bool xml = false;
    bool help = false;
};

// False with `error` set for an unknown flag or command, a missing value or the wrong number of
// arguments. "--" ends the flags, so that a value may begin with "--".
bool ParseSaveInspectorCommandLine(int argc, const char* const* argv, SaveInspectorCommandLine& commandLine,
                                   std::string& error);
// The text --help prints.
std::string SaveInspectorHelp(const std::string& program);

} // namespace floorbound
