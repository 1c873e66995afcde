/*
 * Parses the command line, then prints the help or runs the command; a line that does not parse
 * ends with the usage status.
 */
#include "SaveInspectorCommandLine.h"
#include "SaveInspectorCommands.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    using namespace floorbound;
    // The argument vector may be empty, so a fixed name stands in.
    const std::string program =
        argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "floorbound-save";
    SaveInspectorCommandLine commandLine;
    std::string error;
    if (!ParseSaveInspectorCommandLine(argc, argv, commandLine, error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return inspectorUsage;
    }
    if (commandLine.help) {
        std::fputs(SaveInspectorHelp(program).c_str(), stdout);
        return inspectorSuccess;
    }
    return RunSaveInspector(commandLine);
}
