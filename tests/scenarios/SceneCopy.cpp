#include "SceneCopy.h"

namespace floorbound::testing {

bool OverrideLevelController(nlohmann::json& scene, const nlohmann::json& fields) {
    bool found = false;
    for (nlohmann::json& object : scene["objects"]) {
        if (!object.contains("children")) {
            continue;
        }
        for (nlohmann::json& child : object["children"]) {
            if (!child.contains("components")) {
                continue;
            }
            for (nlohmann::json& component : child["components"]) {
                if (component["type"] == "LevelController") {
                    component.update(fields);
                    found = true;
                }
            }
        }
    }
    return found;
}

void AddDevelopmentRunKeys(nlohmann::json& scene, const nlohmann::json& standInTemplate) {
    scene["objects"].push_back(
        {{"name", "Development"},
         {"components", {{{"type", "DevelopmentRunKeys"}, {"standInTemplate", standInTemplate}}}}});
}

void WithoutUpgradeOffers(nlohmann::json& scene) {
    for (nlohmann::json& object : scene["objects"]) {
        if (!object.contains("children")) {
            continue;
        }
        for (nlohmann::json& child : object["children"]) {
            if (!child.contains("components")) {
                continue;
            }
            for (nlohmann::json& component : child["components"]) {
                if (component["type"] == "UpgradeController") {
                    component["upgradeSettings"] = nullptr;
                }
            }
        }
    }
}

} // namespace floorbound::testing
