#pragma once

#include "fuzz/LogWatch.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/persistence/SlotData.h"

#include <optional>
#include <string>
#include <string_view>

namespace floorbound::fuzzing {

// Whether two records of a type are the same; only types with a meaningful equality are compared
// directly, the others through their encoded bytes.
template <class Record> struct ComparableRecord { static constexpr bool value = false; };
template <> struct ComparableRecord<CustomSaveHandler::Map> { static constexpr bool value = true; };
template <> struct ComparableRecord<SlotData> { static constexpr bool value = true; };

// The round-trip promise for a record that decoded: it encodes (nothing is refused, nothing is left
// out), the encoding decodes with the same settings, and the record read back is the same: equal where
// the type can say so, and written to the same record XML.
template <class Record>
std::optional<std::string> RoundTrip(std::string_view name, const Record& decoded, bool compress,
                                     const CipherKey* key, LogWatch& watch) {
    using namespace SerializationExtensions;
    const std::string type(name);
    watch.Reset();
    const Bytes encoded = SerializeToByteArray(decoded, compress, key);
    if (!watch.WriteFailure().empty()) {
        return type + ": a record that decoded does not encode completely: " + watch.WriteFailure();
    }
    if (encoded.empty()) {
        return type + ": a record that decoded does not encode";
    }
    const std::optional<Record> again =
        DeserializeFromByteArray<Record>(encoded, std::nullopt, compress, key);
    if (!again) {
        return type + ": a record that decoded does not decode once encoded again";
    }
    if constexpr (ComparableRecord<Record>::value) {
        if (!(decoded == *again)) {
            return type + ": the record read back differs from the one written";
        }
    }
    // Compared as plain record XML: the compressed form carries the time of writing.
    if (SerializeToByteArray(decoded, false, nullptr) != SerializeToByteArray(*again, false, nullptr)) {
        return type + ": the record read back writes different XML from the one written";
    }
    return std::nullopt;
}

} // namespace floorbound::fuzzing
