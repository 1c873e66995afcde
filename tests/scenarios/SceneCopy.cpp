/*
 * Edits parsed scene JSON in place, or a content folder's world settings on disk, so that a
 * scenario can run the game under altered conditions. The scene functions touch only the value
 * passed in, so the caller has to write it to a file before launching the game with it.
 */
#include "SceneCopy.h"

#include <fstream>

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
                    // A shallow merge: keys in `fields` replace the component's own, and its other
                    // keys stay.
                    component.update(fields);
                    found = true;
                }
            }
        }
    }
    return found;
}

void AddDevelopmentRunKeys(nlohmann::json& scene, const nlohmann::json& standInTemplate) {
    // The extra braces around the component make "components" an array holding one object.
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
                    // The key stays in place with a null value instead of being erased.
                    component["upgradeSettings"] = nullptr;
                }
            }
        }
    }
}

void WithoutLevelScaling(const std::filesystem::path& content) {
    const std::filesystem::path file = content / "settings/world.json";
    // The temporary input stream closes at the end of this statement, before the same file is
    // opened for writing, which truncates it.
    nlohmann::json world = nlohmann::json::parse(std::ifstream(file));
    world["levelHealthMultiplier"] = 1;
    world["levelDamageMultiplier"] = 1;
    std::ofstream(file) << world.dump(2);
}

} // namespace floorbound::testing
