/*
 * Runs one parsed command and turns its outcome into an exit status. RunSaveInspector handles
 * decode-record on its own, since that needs no store; for the rest it opens an InspectedStore,
 * locked when the command changes something, and passes it to RunOnStore. Export and import work
 * on the stored text, so they also serve a save game that does not decode; the commands after them
 * work on the loaded map. Failures go through Refuse, which prints the message and gives the
 * status to return.
 */
#include "SaveInspectorCommands.h"

#include "InspectedStore.h"

#include "game/debug/StoredValueText.h"
#include "game/persistence/ScalarText.h"
#include "game/persistence/XmlUtility.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace floorbound {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

int Refuse(const std::string& message) {
    std::fprintf(stderr, "floorbound-save: %s\n", message.c_str());
    return inspectorRefused;
}

// Written by length, not as a format, so percent signs and zero bytes in a value come out
// unchanged.
void Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Record XML as the codec wrote it, without the byte-order mark, and one line break after it.
void PrintXml(std::string_view xml) {
    if (xml.starts_with(byteOrderMark)) {
        xml.remove_prefix(byteOrderMark.size());
    }
    Print(xml);
    Print("\n");
}

// None means that the file could not be read; an empty file gives an empty string. Binary mode
// keeps line breaks as they are.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return std::nullopt;
    }
    return text;
}

// Whitespace around the text is dropped, so the line break that a pipe or an editor adds does no
// harm.
int DecodeRecord() {
    const std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    const std::optional<std::string> xml = RecordXmlOf(ScalarText::TrimWhitespace(input));
    if (!xml) {
        return Refuse("standard input is not a stored record text (Base64 of record XML)");
    }
    PrintXml(*xml);
    return inspectorSuccess;
}

constexpr std::string_view unreadable =
    "the stored save game does not decode with the product's key; it was left as it is (export it, or "
    "replace it with import)";

// Indexes arguments without checking, relying on the counts that ParseSaveInspectorCommandLine
// enforces.
int RunOnStore(const SaveInspectorCommandLine& commandLine, InspectedStore& inspected) {
    const std::string& command = commandLine.command;
    const std::vector<std::string>& arguments = commandLine.arguments;
    std::string error;

    if (command == "export") {
        // Checked before the file is opened, because opening truncates it: with nothing to export,
        // an existing file keeps its contents.
        const std::string blob = inspected.StoredBlob();
        if (blob.empty()) {
            return Refuse("there is no stored save game to export");
        }
        std::ofstream file(arguments[0], std::ios::binary | std::ios::trunc);
        file << blob;
        // Closed before the test, since buffered text may fail to reach the disk only at this
        // point.
        file.close();
        if (!file) {
            return Refuse("cannot write " + arguments[0]);
        }
        return inspectorSuccess;
    }
    if (command == "import") {
        const std::optional<std::string> text = ReadText(arguments[0]);
        if (!text) {
            return Refuse("cannot read " + arguments[0]);
        }
        // A view into text, which has to live until the commit below.
        const std::string_view blob = ScalarText::TrimWhitespace(*text);
        // Empty text is refused on its own account, as the store takes an empty blob to mean no
        // save game.
        if (blob.empty() || !inspected.Decode(blob)) {
            return Refuse(
                arguments[0] +
                " does not hold a save game that decodes with the product's key; the store was not changed");
        }
        if (!inspected.RoundTrips(blob)) {
            return Refuse(arguments[0] +
                          " holds a save game that the game could not write again as it is (a value would "
                          "change at its next save); the store was not changed");
        }
        // The text goes in as given, without being encoded again, so a later export returns the
        // same characters, less the trimmed whitespace.
        return inspected.CommitBlob(blob, error) ? inspectorSuccess : Refuse(error);
    }

    // Everything below reads or changes the map, which is loaded only when the stored blob
    // decoded. Without this stop, set would replace an undecodable save game with a nearly empty
    // one.
    if (!inspected.Readable()) {
        return Refuse(std::string(unreadable));
    }
    CustomSaveHandler& store = inspected.Store();
    if (command == "keys") {
        for (const std::string& key : store.Keys()) {
            Print(key + "\n");
        }
        return inspectorSuccess;
    }
    if (command == "dump") {
        if (commandLine.xml) {
            Bytes xml;
            XmlUtility::ObjectToXMLStream(*store.data, xml);
            PrintXml(std::string_view(reinterpret_cast<const char*>(xml.data()), xml.size()));
            return inspectorSuccess;
        }
        for (const std::string& key : store.Keys()) {
            Print(OneLine(key) + " = " + ShownStoredValue(store.GetString(key, "")) + "\n");
        }
        return inspectorSuccess;
    }
    if (command == "get") {
        // Asked first, because GetString's fallback "" would make a missing key look like an empty
        // value.
        if (!store.HasKey(arguments[0])) {
            return Refuse("the save game has no key " + arguments[0]);
        }
        Print(store.GetString(arguments[0], "") + "\n");
        return inspectorSuccess;
    }
    if (command == "set") {
        store.SetString(arguments[0], arguments[1]);
        // A refused value shows only on reading back. If KEY held "a" and the new value was
        // refused, HasKey is still true but GetString gives "a", so both are tested.
        if (!store.HasKey(arguments[0]) || store.GetString(arguments[0], "") != arguments[1]) {
            return Refuse("the save game refused the value for " + arguments[0] +
                          " (keys and values cannot hold control characters); nothing was written");
        }
        return inspected.CommitStore(error) ? inspectorSuccess : Refuse(error);
    }
    if (command == "delete") {
        if (!store.HasKey(arguments[0])) {
            return Refuse("the save game has no key " + arguments[0]);
        }
        store.DeleteKey(arguments[0]);
        return inspected.CommitStore(error) ? inspectorSuccess : Refuse(error);
    }
    return Refuse("unknown command " + command);
}

} // namespace

int RunSaveInspector(const SaveInspectorCommandLine& commandLine) {
    if (commandLine.command == "decode-record") {
        return DecodeRecord();
    }
    InspectedStore inspected(commandLine.dataFolder, commandLine.contentFolder);
    std::string error;
    // Decides whether the folder is locked and opened for writing. A new command that changes the
    // save game has to be named here, or it would run on a store opened read-only.
    const bool writes =
        commandLine.command == "set" || commandLine.command == "delete" || commandLine.command == "import";
    if (!inspected.Open(writes, error)) {
        return Refuse(error);
    }
    const int status = RunOnStore(commandLine, inspected);
    // Output is buffered, so a full disk or closed pipe may show only now; flushing here lets it
    // change the exit status.
    if (std::fflush(stdout) != 0) {
        return Refuse("cannot write to standard output");
    }
    return status;
}

} // namespace floorbound
