#include "engine/services/PreferencesStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace floorbound {
namespace {

// One Save() of one changed int into a store file on the temporary file system: the cost of a commit with
// a write-ahead log and synchronous=FULL, which the game pays at every auto-save and on quit.
void PreferencesStoreSaveOneChange(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "floorbound-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("could not create a scratch folder");
        return;
    }
    {
        const PreferencesStore::OpenResult opened =
            PreferencesStore::Open(std::filesystem::path(folder) / "preferences.db");
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
        } else {
            for (int index = 0; index < 20; ++index) {
                opened.store->SetString("setting" + std::to_string(index), "value");
            }
            (void)opened.store->Save();
            std::int32_t launchCount = 0;
            for (auto _ : state) {
                opened.store->SetInt("LaunchCount", ++launchCount);
                if (!opened.store->Save()) {
                    state.SkipWithError("Save() failed");
                    break;
                }
            }
        }
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(PreferencesStoreSaveOneChange)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace floorbound
