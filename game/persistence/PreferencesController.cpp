#include "game/persistence/PreferencesController.h"

#include "engine/scene/Scene.h"
#include "engine/services/PreferencesStore.h"

namespace floorbound {

void PreferencesController::Initialize(GameController&) {}

void PreferencesController::Save() {
    if (PreferencesStore* store = Store()) {
        // A failed commit keeps the changes for the next Save and is logged by the store.
        if (ServiceResult saved = store->Save(); !saved) {
            ReportSaveFailure(saved.Error());
        }
    }
}

void PreferencesController::DeleteAll() {
    if (PreferencesStore* store = Store()) {
        store->DeleteAll();
    }
}

void PreferencesController::DeleteKey(std::string_view key) {
    if (PreferencesStore* store = Store()) {
        store->DeleteKey(key);
    }
}

float PreferencesController::GetFloat(std::string_view key, float defaultValue) {
    const PreferencesStore* store = Store();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

int PreferencesController::GetInt(std::string_view key, int defaultValue) {
    const PreferencesStore* store = Store();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string PreferencesController::GetString(std::string_view key, std::string_view defaultValue) {
    const PreferencesStore* store = Store();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PreferencesController::HasKey(std::string_view key) {
    const PreferencesStore* store = Store();
    return store && store->HasKey(key);
}

void PreferencesController::SetFloat(std::string_view key, float value) {
    if (PreferencesStore* store = Store()) {
        store->SetFloat(key, value);
    }
}

void PreferencesController::SetInt(std::string_view key, int value) {
    if (PreferencesStore* store = Store()) {
        store->SetInt(key, value);
    }
}

void PreferencesController::SetString(std::string_view key, std::string_view value) {
    if (PreferencesStore* store = Store()) {
        store->SetString(key, value);
    }
}

PreferencesStore* PreferencesController::Store() const {
    return GetScene().Services().preferences;
}

} // namespace floorbound
