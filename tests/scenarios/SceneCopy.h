#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

namespace floorbound::testing {

// Merges `fields` into every LevelController among the children of the scene's objects; false when
// the scene has none.
bool OverrideLevelController(nlohmann::json& scene, const nlohmann::json& fields);

// Appends the "Development" object whose run keys start runs with `standInTemplate` (null: the
// scene's own character).
void AddDevelopmentRunKeys(nlohmann::json& scene, const nlohmann::json& standInTemplate);

// Takes the upgrade offers out of the scene's run: a cleared room opens its gateway at once, as in a
// world without upgrade floors. For runs that test something else than the offers.
void WithoutUpgradeOffers(nlohmann::json& scene);

// Sets the world's level health and damage multipliers of the content folder `content` to 1, so that
// enemies play at their templates' own numbers whatever the designer's tuning of the floors.
void WithoutLevelScaling(const std::filesystem::path& content);

} // namespace floorbound::testing
