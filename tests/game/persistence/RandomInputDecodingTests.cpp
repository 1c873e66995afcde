#include "TestRecords.h"
#include "game/persistence/AESEncryptor.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/persistence/XmlUtility.h"

#include <gtest/gtest.h>

#include <random>

namespace floorbound {
namespace {

using namespace SerializationExtensions;
using fixtures::FilledSampleRecord;
using fixtures::SampleRecord;

// Damages encoded bytes the ways storage and hand edits do: flipped bits, lost or doubled bytes, a cut.
Bytes Damage(Bytes bytes, std::mt19937& random) {
    const int edits = std::uniform_int_distribution<int>(1, 4)(random);
    for (int edit = 0; edit < edits && !bytes.empty(); ++edit) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            bytes[at] ^= static_cast<std::uint8_t>(1u << std::uniform_int_distribution<int>(0, 7)(random));
            break;
        case 1:
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 2:
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes[at]);
            break;
        case 3:
            bytes.resize(at);
            break;
        }
    }
    return bytes;
}

struct Layers {
    bool compressed;
    bool encrypted;
};

class RandomInputDecoding : public ::testing::TestWithParam<Layers> {};

// Every damaged or random input must decode to a record or to none: no crash, no hang, no exception
// (the sanitizers watch the memory). A record that does decode must encode again.
TEST_P(RandomInputDecoding, DamagedAndRandomInputNeverBreaksTheDecoder) {
    const Layers layers = GetParam();
    const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    const CipherKey* cipher = layers.encrypted ? &key : nullptr;
    const Bytes valid = SerializeToByteArray(FilledSampleRecord(), layers.compressed, cipher);
    ASSERT_FALSE(valid.empty());
    ASSERT_TRUE(DeserializeFromByteArray<SampleRecord>(valid, std::nullopt, layers.compressed, cipher));

    std::mt19937 random(20261223);
    int decoded = 0;
    for (int round = 0; round < 4000; ++round) {
        Bytes input;
        if (round % 10 == 0) {
            input.resize(std::uniform_int_distribution<std::size_t>(0, 600)(random));
            for (std::uint8_t& byte : input) {
                byte = static_cast<std::uint8_t>(random());
            }
        } else {
            input = Damage(valid, random);
        }
        const std::optional<SampleRecord> record =
            DeserializeFromByteArray<SampleRecord>(input, std::nullopt, layers.compressed, cipher);
        if (record) {
            ++decoded;
            EXPECT_FALSE(SerializeToByteArray(*record, layers.compressed, cipher).empty());
        }
        // The same bytes as Base64 text, and as text damaged after encoding.
        std::string text = ToStringBase64(input);
        if (!text.empty() && round % 3 == 0) {
            text[std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random)] =
                static_cast<char>(std::uniform_int_distribution<int>(32, 126)(random));
        }
        (void)DeserializeFromBase64<SampleRecord>(text, std::nullopt, layers.compressed, cipher);
    }
    // Plain XML survives some damage (a flipped bit in a value); the cipher and checksum layers do not.
    if (layers.encrypted || layers.compressed) {
        EXPECT_LT(decoded, 400);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLayerCombination, RandomInputDecoding,
                         ::testing::Values(Layers{false, false}, Layers{true, false}, Layers{false, true},
                                           Layers{true, true}),
                         [](const auto& layers) {
                             return std::string(layers.param.compressed ? "Compressed" : "Plain") +
                                    (layers.param.encrypted ? "Encrypted" : "Open");
                         });

} // namespace
} // namespace floorbound
