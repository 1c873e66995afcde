/*
 * Offers the same raw bytes to the decoder of each record type listed in CheckRecord and
 * round-trips every record that comes out. Nothing is compressed or encrypted on the way in, so
 * the fuzzer works directly on the record XML. The checks share one LogWatch, which RoundTrip
 * resets before it encodes, so a message from one type is not blamed on the next.
 */
#include "fuzz/FuzzChecks.h"
#include "fuzz/RoundTrip.h"
#include "game/core/PlayerState.h"
#include "game/economy/CurrencyState.h"
#include "game/economy/PermanentUpgradeSave.h"
#include "game/persistence/CustomSaveHandler.h"
#include "game/persistence/SlotData.h"
#include "game/saves/BaseUpgradeVarManager.h"
#include "game/saves/BigValueUpgradeVar.h"
#include "game/saves/DoubleUpgradeVar.h"
#include "game/saves/FloatUpgradeVar.h"
#include "game/saves/IntUpgradeVar.h"
#include "game/saves/LongUpgradeVar.h"

namespace floorbound::fuzzing {

namespace {

// The int only fills the second parameter so that the nested map type can be named; no manager
// object is made here.
template <class Variable> using VariableMap = typename BaseUpgradeVarManager<Variable, int>::VariableMap;

template <class Record>
std::optional<std::string> CheckAs(std::string_view name, std::span<const std::uint8_t> input,
                                   LogWatch& watch) {
    const std::optional<Record> decoded =
        SerializationExtensions::DeserializeFromByteArray<Record>(input, std::nullopt, false, nullptr);
    if (!decoded) {
        return std::nullopt;
    }
    // Repeats the settings used for decoding, no compression and no key.
    return RoundTrip(name, *decoded, false, nullptr, watch);
}

} // namespace

std::optional<std::string> CheckRecord(std::span<const std::uint8_t> input) {
    LogWatch watch;
    // Every record type the game stores; each reads only the element of its own root name.
    const std::optional<std::string> failures[] = {
        CheckAs<CustomSaveHandler::Map>("save game map", input, watch),
        CheckAs<SlotData>("save slot", input, watch),
        CheckAs<PermanentUpgradeSave>("permanent upgrades", input, watch),
        CheckAs<CurrencyState>("purse", input, watch),
        CheckAs<PlayerState>("player", input, watch),
        CheckAs<VariableMap<IntUpgradeVar>>("int variables", input, watch),
        CheckAs<VariableMap<LongUpgradeVar>>("long variables", input, watch),
        CheckAs<VariableMap<FloatUpgradeVar>>("float variables", input, watch),
        CheckAs<VariableMap<DoubleUpgradeVar>>("double variables", input, watch),
        CheckAs<VariableMap<BigValueUpgradeVar>>("large-value variables", input, watch),
    };
    // Every check has already run by now, in list order; the loop only picks the failure to
    // return, so the first in the list wins.
    for (const std::optional<std::string>& failure : failures) {
        if (failure) {
            return failure;
        }
    }
    return std::nullopt;
}

} // namespace floorbound::fuzzing
