/*
 * Turns the words of a command line into a SaveInspectorCommandLine and holds the help text. One
 * pass separates flags from positional words; the first positional word is then the command and
 * the rest are its arguments. The command is checked against a table of names and argument counts,
 * so code that runs a parsed command can index its arguments without testing their number. Flags
 * may stand before, between or after the positional words.
 */
#include "SaveInspectorCommandLine.h"

#include <array>
#include <string_view>

namespace floorbound {

namespace {

// The count is exact and leaves out the command's own name, so "set KEY VALUE" has 2.
struct CommandShape {
    std::string_view name;
    std::size_t arguments;
};

// A command added here also needs a branch in RunOnStore or RunSaveInspector, which otherwise
// refuses it as unknown, and a line in the help text.
constexpr std::array commands{
    CommandShape{"keys", 0},   CommandShape{"dump", 0},          CommandShape{"get", 1},
    CommandShape{"set", 2},    CommandShape{"delete", 1},        CommandShape{"export", 1},
    CommandShape{"import", 1}, CommandShape{"decode-record", 0},
};

} // namespace

bool ParseSaveInspectorCommandLine(int argc, const char* const* argv, SaveInspectorCommandLine& commandLine,
                                   std::string& error) {
    std::vector<std::string> positional;
    bool flagsEnded = false;
    // Starts at 1 because argv[0] is the program's name.
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // Only a double dash makes a flag: "-5" is an ordinary positional word.
        if (flagsEnded || !argument.starts_with("--")) {
            positional.emplace_back(argument);
            continue;
        }
        // Takes the next word as the flag's value and moves the loop's index past it. For
        // "--data-dir /tmp/d keys" the index goes from 1 to 2 here, and the loop goes on at 3 with
        // "keys". The next word is taken whatever it looks like, even when it begins with "--".
        const auto value = [&](std::filesystem::path& target) {
            if (index + 1 >= argc) {
                error = std::string(argument) + " needs a value";
                return false;
            }
            target = argv[++index];
            return true;
        };
        // Only the first "--" is dropped; a later one is positional. "set KEY -- --5" therefore
        // gives the arguments KEY and --5.
        if (argument == "--") {
            flagsEnded = true;
        } else if (argument == "--help") {
            commandLine.help = true;
        } else if (argument == "--xml") {
            commandLine.xml = true;
        } else if (argument == "--data-dir") {
            if (!value(commandLine.dataFolder)) {
                return false;
            }
        } else if (argument == "--content") {
            if (!value(commandLine.contentFolder)) {
                return false;
            }
        } else {
            error = "unknown flag " + std::string(argument) + " (see --help)";
            return false;
        }
    }
    // Help needs no command and skips the checks below. It is tested after the loop, so an unknown
    // flag or a missing value is an error even beside --help.
    if (commandLine.help) {
        return true;
    }
    if (positional.empty()) {
        error = "no command given (see --help)";
        return false;
    }
    commandLine.command = positional.front();
    commandLine.arguments.assign(positional.begin() + 1, positional.end());
    for (const CommandShape& shape : commands) {
        if (shape.name != commandLine.command) {
            continue;
        }
        // "set KEY" has 1 argument where the table asks for 2, which gives "set takes 2 arguments,
        // not 1 (see --help)".
        if (commandLine.arguments.size() != shape.arguments) {
            error = commandLine.command + " takes " + std::to_string(shape.arguments) + " argument" +
                    (shape.arguments == 1 ? "" : "s") + ", not " +
                    std::to_string(commandLine.arguments.size()) + " (see --help)";
            return false;
        }
        // Refused instead of ignored, so that nobody expects XML from "get" or "keys".
        if (commandLine.xml && commandLine.command != "dump") {
            error = "--xml goes with dump only";
            return false;
        }
        return true;
    }
    error = "unknown command " + commandLine.command + " (see --help)";
    return false;
}

// Fixed text apart from the program's name. It is not built from the command table, so the two
// have to be changed together.
std::string SaveInspectorHelp(const std::string& program) {
    return "usage: " + program +
           " [--data-dir DIR] [--content DIR] COMMAND [ARGUMENTS]\n"
           "Reads and changes the save game that Floorbound keeps in a data folder, with the game's own\n"
           "store code and the product's key. Reading never changes the folder; set, delete and import are\n"
           "refused while the game runs on it.\n"
           "\n"
           "  --data-dir DIR    the player's data folder (default $XDG_DATA_HOME/floorbound,\n"
           "                    else ~/.local/share/floorbound)\n"
           "  --content DIR     the content folder with the save store's settings (default: the one\n"
           "                    the game was built with)\n"
           "  --help            this text\n"
           "\n"
           "Commands:\n"
           "  keys              every key of the save game, one a line, sorted\n"
           "  dump              every key and its value, one \"key = value\" a line, sorted; a value that\n"
           "                    is a stored record is shown as its XML; line breaks, tabs and backslashes\n"
           "                    in values are shown as \\n, \\r, \\t and \\\\\n"
           "  dump --xml        the save game's map as record XML\n"
           "  get KEY           the value stored under KEY, as it is\n"
           "  set KEY VALUE     stores VALUE under KEY\n"
           "  delete KEY        removes KEY\n"
           "  export FILE       writes the stored save game text to FILE, as it is\n"
           "  import FILE       replaces the stored save game with the text in FILE, only when that text\n"
           "                    decodes with the product's key and writes again unchanged\n"
           "  decode-record     reads a stored record text on standard input and writes its XML\n"
           "\n"
           "A change is written only when the new save game reads back. A save game that does not\n"
           "decode can be exported or replaced by import, and is not changed otherwise.\n"
           "Use \"--\" before a value that begins with \"--\".\n"
           "\n"
           "Exit status: 0 on success, 1 when the operation was refused or failed (a damaged store, the\n"
           "game running), 2 for a bad command line.\n";
}

} // namespace floorbound
