/*
 * Collects the relative paths of all regular files under the folder, sorts them, then feeds one
 * running SHA-256 digest, file by file, with the name, the bytes and the byte count. The list is
 * completed before any hashing because directory iteration has no defined order, and the same
 * content must give the same text.
 */
#include "engine/app/ContentHash.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

namespace floorbound {

std::optional<std::string> HashContentFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    // An error while opening or advancing sets `failure`, which ends the loop early; the test
    // after it tells that from the normal end.
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, failure);
         !failure && entry != std::filesystem::recursive_directory_iterator(); entry.increment(failure)) {
        if (entry->is_regular_file()) {
            files.push_back(entry->path().lexically_relative(folder));
        }
    }
    if (failure) {
        error = folder.string() + ": cannot be read to hash the content (" + failure.message() + ")";
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> digest(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    EVP_DigestInit_ex(digest.get(), EVP_sha256(), nullptr);
    std::array<char, 64 * 1024> buffer{};
    for (const std::filesystem::path& file : files) {
        // The name ends with a zero byte, so no name and content can pass for another pair.
        const std::string name = file.generic_string();
        EVP_DigestUpdate(digest.get(), name.c_str(), name.size() + 1);
        std::ifstream stream(folder / file, std::ios::binary);
        if (!stream) {
            error = (folder / file).string() + ": cannot be read to hash the content";
            return std::nullopt;
        }
        std::uint64_t size = 0;
        // The last block of a file usually comes up short, which fails the read although bytes
        // arrived, so `gcount` decides. A file of 100000 bytes gives 65536, then 34464 with a
        // failed read, then 0, which ends the loop.
        while (stream.read(buffer.data(), buffer.size()) || stream.gcount() > 0) {
            EVP_DigestUpdate(digest.get(), buffer.data(), static_cast<std::size_t>(stream.gcount()));
            size += static_cast<std::uint64_t>(stream.gcount());
        }
        EVP_DigestUpdate(digest.get(), &size, sizeof size);
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> hash{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(digest.get(), hash.data(), &length);
    std::string text;
    for (unsigned int index = 0; index < length; ++index) {
        // Room for two hex digits and the terminating zero.
        std::array<char, 3> digits{};
        std::snprintf(digits.data(), digits.size(), "%02x", hash[index]);
        text += digits.data();
    }
    return text;
}

} // namespace floorbound
