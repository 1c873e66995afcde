#pragma once

#include <nlohmann/json.hpp>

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

} // namespace floorbound::testing
