#pragma once

#include "engine/scene/Scene.h"
#include "game/core/GameController.h"
#include "game/persistence/ISaveController.h"
#include "game/economy/CurrencyController.h"
#include "game/persistence/SerializationExtensions.h"

#include <map>
#include <string>
#include <string_view>

namespace floorbound::testing {

// A save game store that keeps its values in memory; writes are visible at once.
class MemorySaveStore : public ISaveController {
public:
    void Initialize(GameController&) override {}
    void Save() override {}
    void DeleteAll() override { values.clear(); }
    void DeleteKey(std::string_view key) override {
        if (const auto found = values.find(key); found != values.end()) {
            values.erase(found);
        }
    }
    float GetFloat(std::string_view key, float defaultValue) override {
        const auto found = values.find(key);
        return found == values.end() ? defaultValue : std::stof(found->second);
    }
    int GetInt(std::string_view key, int defaultValue) override {
        const auto found = values.find(key);
        return found == values.end() ? defaultValue : std::stoi(found->second);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        const auto found = values.find(key);
        return found == values.end() ? std::string(defaultValue) : found->second;
    }
    bool HasKey(std::string_view key) override { return values.contains(key); }
    void SetFloat(std::string_view key, float value) override {
        values[std::string(key)] = std::to_string(value);
    }
    void SetInt(std::string_view key, int value) override {
        values[std::string(key)] = std::to_string(value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }

    std::map<std::string, std::string, std::less<>> values;
};

// A bare scene with a game controller whose save game is in memory, and a currency controller that
// the tests initialise themselves.
struct CurrencyWorld {
    Scene scene{"currencies"};
    GameController& controller = scene.CreateObject("GameController").AddComponent<GameController>();
    MemorySaveStore& saveGame = scene.CreateObject("SaveGame").AddComponent<MemorySaveStore>();
    CurrencyController& currencies = AddCurrencies();

    CurrencyWorld() { controller.saveGame = Ref<ISaveController>(saveGame); }

    CurrencyController& AddCurrencies() {
        return scene.CreateObject("Currencies").AddComponent<CurrencyController>();
    }

    // The record as the store holds it: the plain record text decoded to its XML.
    std::string StoredXml(std::string_view key = "CurrencyManager") {
        const Bytes bytes = SerializationExtensions::FromStringBase64(saveGame.GetString(key, ""));
        return std::string(bytes.begin(), bytes.end());
    }
    // Stores XML as plain record text, the way an earlier launch left it.
    void StoreXml(std::string_view xml, std::string_view key = "CurrencyManager") {
        saveGame.SetString(key, SerializationExtensions::ToStringBase64(
                                    Bytes(reinterpret_cast<const std::uint8_t*>(xml.data()),
                                          reinterpret_cast<const std::uint8_t*>(xml.data()) + xml.size())));
    }
};

} // namespace floorbound::testing
