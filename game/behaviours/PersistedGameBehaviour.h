#pragma once

#include "game/behaviours/GameBehaviour.h"
#include "game/persistence/ISaveController.h"

#include <optional>
#include <string>
#include <utility>

namespace floorbound {

// A component that keeps one state record across launches, in the save game store under its own key.
// `PersistedGameBehaviour<>` is the untyped base the game controller saves through;
// `PersistedGameBehaviour<StateClass>` holds the record.
template <class StateClass = void> class PersistedGameBehaviour;

template <> class PersistedGameBehaviour<void> : public GameBehaviour {
public:
    // True when the record changed since it was last loaded or saved.
    bool stateDirty = false;

    // Loads the record; a component that overrides this calls LoadData() itself.
    void OnInitialize() override { LoadData(); }

    // The save game key of the record.
    virtual std::string PersistedFieldName() const = 0;
    // A self-test hook; every persisted component implements it as doing nothing.
    virtual void TestSaveLoad() = 0;
    // Every change of the record made through the component is followed by this.
    virtual void SetDirty() { stateDirty = true; }
    // Writes the record if it changed; the store makes it durable on its own Save().
    virtual void SaveData() { stateDirty = false; }
    // True when a stored record was found; otherwise a fresh one was made (and is dirty).
    virtual bool LoadData() = 0;
    virtual void InitializeData() = 0;
};

template <class StateClass> class PersistedGameBehaviour : public PersistedGameBehaviour<void> {
public:
    const StateClass& State() const { return state; }
    void SetState(StateClass value) {
        state = std::move(value);
        SetDirty();
    }

    bool LoadData() override {
        stateDirty = false;
        std::optional<StateClass> loaded;
        SaveGame().template GetObject<StateClass>(PersistedFieldName(), loaded);
        if (loaded) {
            state = std::move(*loaded);
            return true;
        }
        // A missing or unreadable record is replaced by a fresh one; the old text stays in the store
        // until the fresh record overwrites it at the next save.
        InitializeData();
        return false;
    }

    // Components that start their fresh record with other values call this first.
    void InitializeData() override {
        state = StateClass{};
        SetDirty();
    }

    void SaveData() override {
        if (!stateDirty) {
            return;
        }
        SaveGame().SetObject(PersistedFieldName(), state);
        PersistedGameBehaviour<void>::SaveData();
    }

protected:
    StateClass state{};
};

} // namespace floorbound
