#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace floorbound {

// What outlives one scene of a run for the next one built after a reload: values by key, kept by the
// application and dropped when the run ends. Main thread only.
class SceneCarryOver {
public:
    // Leaves `value` under `key` for the next scene, replacing what was there.
    template <class T> void Put(std::string key, T value) { values[std::move(key)] = std::move(value); }

    // Takes out the value left under `key`: empty when there is none or it is not a T. A value is read
    // once, so a scene after the next does not find it again.
    template <class T> std::optional<T> Take(std::string_view key) {
        const auto found = values.find(key);
        if (found == values.end()) {
            return std::nullopt;
        }
        std::optional<T> taken;
        if (T* value = std::any_cast<T>(&found->second)) {
            taken = std::move(*value);
        }
        values.erase(found);
        return taken;
    }

    // The value kept under `key` for the whole run, made by `make` the first time it is asked for.
    template <class T> T& Keep(std::string key, const std::function<T()>& make) {
        auto found = values.find(key);
        if (found == values.end() || !std::any_cast<T>(&found->second)) {
            found = values.insert_or_assign(std::move(key), make()).first;
        }
        return *std::any_cast<T>(&found->second);
    }

private:
    std::map<std::string, std::any, std::less<>> values;
};

} // namespace floorbound
