/*
 * Passes each libFuzzer input to CheckContent and aborts on a reported failure.
 */
#include "fuzz/FuzzChecks.h"
#include "fuzz/FuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return floorbound::fuzzing::Report(floorbound::fuzzing::CheckContent({data, size}));
}
