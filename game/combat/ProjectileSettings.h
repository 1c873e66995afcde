#pragma once

#include "engine/core/Fields.h"
#include "game/enemies/Projectile.h"

#include <vector>

namespace floorbound {

// The effect numbers of one projectile type: indexes into the particle controller's effect list, -1 for
// none.
struct ProjectileSetting {
    ProjectileType projectileType = ProjectileType::player;
    int muzzleParticles = -1;
    int impactParticles = -1;
    int environmentImpactParticles = -1;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("projectileType", projectileType);
        visit("muzzleParticles", muzzleParticles);
        visit("impactParticles", impactParticles);
        visit("environmentImpactParticles", environmentImpactParticles);
    }
};

// The visual settings of every projectile type, kept in the art settings.
struct ProjectileSettings {
    std::vector<ProjectileSetting> projectiles;

    template <class Visitor> void Fields(Visitor& visit) { visit("projectiles", projectiles); }

    // The first entry of that type; null when there is none.
    const ProjectileSetting* GetProjectileSettings(ProjectileType type) const {
        for (const ProjectileSetting& setting : projectiles) {
            if (setting.projectileType == type) {
                return &setting;
            }
        }
        return nullptr;
    }
};

} // namespace floorbound
