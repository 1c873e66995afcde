#pragma once

#include "game/persistence/ISaveController.h"

namespace floorbound {

class PreferencesStore;

// The plain store: every call goes straight to the platform's preferences store, where writes are
// visible at once and Save() commits them (and anything else written to that store) in one
// transaction. Records are kept as plain record text.
class PreferencesController : public ISaveController {
public:
    void Initialize(GameController& gameController) override;
    void Save() override;
    void DeleteAll() override;
    void DeleteKey(std::string_view key) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    int GetInt(std::string_view key, int defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    bool HasKey(std::string_view key) override;
    void SetFloat(std::string_view key, float value) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;

private:
    // The scene's preferences store; null only in a bare test scene, where every read gives its
    // default and writes go nowhere.
    PreferencesStore* Store() const;
};

} // namespace floorbound
