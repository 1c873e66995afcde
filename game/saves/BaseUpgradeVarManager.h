#pragma once

#include "engine/core/DevLog.h"
#include "game/behaviours/PersistedGameBehaviour.h"
#include "game/persistence/SerializableDictionary.h"
#include "game/persistence/SerializationExtensions.h"
#include "game/saves/ManagedVar.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace floorbound {

// Keeps every upgradeable variable of one value type by name and stores the map, as plain record text,
// in the save game under "UPGRVRS_INT_" + uniqueSaveName (the same prefix for every value type). When
// that key holds nothing, loading reads the key of the manager's fallback type name instead; writing
// always uses the uniqueSaveName key. U is the variable type, T its value type.
//
// A manager without a uniqueSaveName logs an error when initialised and never loads or writes; its
// variables then live in memory only.
template <class U, class T> class BaseUpgradeVarManager : public PersistedGameBehaviour<> {
public:
    using VariableMap = SerializableDictionary<std::string, ManagedVar<U>>;

    static constexpr std::string_view SaveKeyPrefix = "UPGRVRS_INT_";

    // Authored.
    std::string uniqueSaveName;

    template <class Visitor> void Fields(Visitor& visit) { visit("uniqueSaveName", uniqueSaveName); }

    // Run-time state.
    VariableMap managedVars;

    void OnInitialize() override {
        if (uniqueSaveName.empty()) {
            DevLog::LogError("UpgradeVarManager has no unique serialization name set! Please provide one!");
            return;
        }
        LoadData();
    }

    // The manager builds its own keys.
    std::string PersistedFieldName() const override { return {}; }
    void TestSaveLoad() override {}

    // Always true; text that does not decode gives an empty map, which the next save writes over it.
    bool LoadData() override {
        stateDirty = false;
        if (!CanStore()) {
            return true;
        }
        std::string text = SaveGame().GetString(SaveKey(), "");
        if (text.empty()) {
            text = SaveGame().GetString(FallbackKey(), "");
        }
        managedVars =
            SerializationExtensions::DeserializeFromBase64<VariableMap>(text, VariableMap{}, false, nullptr);
        return true;
    }

    // Writes the whole map, changed or not.
    void SaveData() override {
        if (!CanStore()) {
            return;
        }
        const std::string text = SerializationExtensions::SerializeToBase64(managedVars, false, nullptr);
        // The codec has logged why; an empty text would erase the stored variables.
        if (!text.empty()) {
            SaveGame().SetString(SaveKey(), text);
        }
        PersistedGameBehaviour<>::SaveData();
    }

    // The held variable of that name takes the new base values and keeps its iteration; otherwise the
    // new variable is held. Returns the held one.
    std::shared_ptr<U> AddAndInitVariable(U variable) {
        std::shared_ptr<U> held = GetVariable(variable.UniqueID());
        if (held) {
            held->SetBaseValues(variable.BaseValue(), variable.IncrementValue(), variable.MultiplyValue());
        } else {
            std::string name = variable.UniqueID();
            held = std::make_shared<U>(std::move(variable));
            managedVars.emplace(std::move(name), ManagedVar<U>(held));
        }
        SetDirty();
        return held;
    }
    // Null when none of that name is held.
    std::shared_ptr<U> GetVariable(const std::string& id) const {
        const auto found = managedVars.find(id);
        return found == managedVars.end() ? nullptr : found->second.Get();
    }
    bool HasVariable(const std::string& id) const { return managedVars.contains(id); }
    void RemoveVariable(const std::string& id) {
        if (managedVars.erase(id) > 0) {
            SetDirty();
        }
    }
    void LoadAllVariables() {
        if (!gameContext) {
            DevLog::LogWarning("No gamecontroller found, can't load variables!");
        }
    }

    std::string SaveKey() const { return std::string(SaveKeyPrefix) + uniqueSaveName; }
    std::string FallbackKey() const { return std::string(SaveKeyPrefix) + std::string(FallbackTypeName()); }

protected:
    // The value type's name in the fallback key, e.g. "System.Int32".
    virtual std::string_view FallbackTypeName() const = 0;

private:
    // Only an initialised manager with a name touches the store.
    bool CanStore() const { return gameContext && !uniqueSaveName.empty(); }
};

} // namespace floorbound
