#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>

namespace floorbound {

// Reads the whole of `file` into `contents` (a std::string or a vector of bytes) in one read where
// the file's size is known, byte by byte otherwise (a pipe). False when it cannot be read.
template <class Bytes> bool ReadFileContents(const std::filesystem::path& file, Bytes& contents) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    if (!stream.is_open()) {
        return false;
    }
    const std::streamoff size = stream.tellg();
    if (size >= 0 && stream.seekg(0)) {
        contents.resize(static_cast<std::size_t>(size));
        stream.read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(size));
        // A file that shrank while being read gives what it still holds; one that grew, what it had.
        contents.resize(static_cast<std::size_t>(stream.gcount()));
        return !stream.bad();
    }
    stream.clear();
    stream.seekg(0);
    contents.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

} // namespace floorbound
