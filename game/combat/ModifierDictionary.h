#pragma once

#include "game/combat/Modifier.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace floorbound {

// The weapon's active modifiers by modifier id, visited in the order of first insertion. It points at
// modifier objects owned elsewhere (upgrade definitions) and never frees them.
class ModifierDictionary {
public:
    // The modifier stored under `modifierId`; null when there is none.
    Modifier* Find(std::string_view modifierId) const {
        for (const auto& [id, modifier] : entries) {
            if (id == modifierId) {
                return modifier;
            }
        }
        return nullptr;
    }
    bool Contains(std::string_view modifierId) const { return Find(modifierId) != nullptr; }
    // Stores `modifier` under its id at the end of the order; the caller checks that the id is new.
    void Add(Modifier& modifier) { entries.emplace_back(std::string(modifier.ModifierId()), &modifier); }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    // Calls `visit(Modifier&)` for each entry in insertion order.
    template <class Visit> void ForEach(Visit&& visit) const {
        for (const auto& entry : entries) {
            visit(*entry.second);
        }
    }

private:
    std::vector<std::pair<std::string, Modifier*>> entries;
};

} // namespace floorbound
