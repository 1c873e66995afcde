/*
 * Holds decompression to ZipUtility::maximumDecompressedSize from both sides. Input one byte past
 * the limit must throw, and through the record decoder it must yield the default; input of exactly
 * the limit must unpack in full.
 */
#include "game/persistence/ZipUtility.h"

#include "game/persistence/RecordCodecError.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"

#include <gtest/gtest.h>

namespace floorbound {
namespace {

TEST(ZipUtilityLimit, DataThatUnpacksPastTheLimitIsRefusedBeforeItIsHeld) {
    // Zeros compress about a thousandfold: a small input that would unpack to just past the limit.
    Bytes bomb(ZipUtility::maximumDecompressedSize + 1, 0);
    // Compresses in place, so from here on bomb holds the small GZIP stream and not the zeros.
    ZipUtility::ZipStream(bomb, 2048);
    ASSERT_LT(bomb.size(), 200'000u);

    Bytes output;
    EXPECT_THROW(ZipUtility::UnzipStream(output, bomb), RecordCodecError);
    EXPECT_LE(output.size(), ZipUtility::maximumDecompressedSize);

    using StringMap = SerializableDictionary<std::string, std::string>;
    const StringMap decoded = SerializationExtensions::DeserializeFromByteArray<StringMap>(
        bomb, StringMap{{"default", "kept"}}, true, nullptr);
    EXPECT_EQ(decoded, (StringMap{{"default", "kept"}})) << "a bad record decodes to its default";

    Bytes atTheLimit(ZipUtility::maximumDecompressedSize, 'a');
    ZipUtility::ZipStream(atTheLimit, 2048);
    // UnzipStream appends to its output, so whatever the refused input left behind must go before
    // the size is compared.
    output.clear();
    ZipUtility::UnzipStream(output, atTheLimit);
    EXPECT_EQ(output.size(), ZipUtility::maximumDecompressedSize);
}

} // namespace
} // namespace floorbound
