/*
 * Times turning a string map into Base64 text and back, first plain and then compressed and
 * encrypted. The benchmarks build their map, key or text before the timed loop, so the figures
 * hold the codec call alone. The decoders must be given the same compression flag and key that
 * their text was encoded with.
 */
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"

#include <benchmark/benchmark.h>

#include <string>

namespace floorbound {
namespace {

// The largest record the game stores: the save store's map, here with 100 entries.
SerializableDictionary<std::string, std::string> SaveStoreMap() {
    SerializableDictionary<std::string, std::string> map;
    for (int index = 0; index < 100; ++index) {
        // Entries run from Key0 to Key99, and the values differ only in the number at the end,
        // which leaves compression plenty of repetition to work on.
        map["Key" + std::to_string(index)] =
            "77u/PFJld2FyZD4KCTxsYWJlbD5maXJzdDwvbGFiZWw+" + std::to_string(index);
    }
    return map;
}

void EncodePlain(benchmark::State& state) {
    const auto map = SaveStoreMap();
    for (auto _ : state) {
        // The result is otherwise unused; DoNotOptimize stops the compiler from dropping the work
        // that produces it.
        benchmark::DoNotOptimize(SerializationExtensions::SerializeToBase64(map, false, nullptr));
    }
}
BENCHMARK(EncodePlain);

void DecodePlain(benchmark::State& state) {
    const std::string text = SerializationExtensions::SerializeToBase64(SaveStoreMap(), false, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SerializationExtensions::DeserializeFromBase64<SerializableDictionary<std::string, std::string>>(
                text, std::nullopt, false, nullptr));
    }
}
BENCHMARK(DecodePlain);

void EncodeCompressedEncrypted(benchmark::State& state) {
    const auto map = SaveStoreMap();
    const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SerializationExtensions::SerializeToBase64(map, true, &key));
    }
}
BENCHMARK(EncodeCompressedEncrypted);

void DecodeCompressedEncrypted(benchmark::State& state) {
    // One key serves both directions, as the text below can be decrypted only with the key that
    // encrypted it.
    const CipherKey key = AESEncryptor::GenerateSymmetricKey();
    const std::string text = SerializationExtensions::SerializeToBase64(SaveStoreMap(), true, &key);
    state.counters["textBytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SerializationExtensions::DeserializeFromBase64<SerializableDictionary<std::string, std::string>>(
                text, std::nullopt, true, &key));
    }
}
BENCHMARK(DecodeCompressedEncrypted);

} // namespace
} // namespace floorbound
