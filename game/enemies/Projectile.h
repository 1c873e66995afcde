#pragma once

#include "engine/core/Fields.h"

#include <glm/glm.hpp>

#include <array>

namespace floorbound {

// Which visual settings a projectile uses.
enum class ProjectileType { player = 0, enemy = 1 };

constexpr auto EnumEntries(ProjectileType) {
    return std::array{EnumEntry<ProjectileType>{ProjectileType::player, "player"},
                      EnumEntry<ProjectileType>{ProjectileType::enemy, "enemy"}};
}

// The numbers of one shot. Every flying projectile has its own record; the weapon copies its base
// projectile for each shot and modifiers change the copy.
struct Projectile {
    // Flight speed factor: the body's velocity is direction × speed × 120 units per second.
    float speed = 0.2f;
    float knockBack = 1;
    int damage = 10;
    // Jumps to another enemy still allowed after a hit.
    int ricochet = 0;
    // Compared with the squared distance to the next ricochet target.
    float ricochetRange = 0;
    int piercing = 0;
    // Wall contacts still survived.
    int bounces = 0;
    // Extra shots of the burst this shot starts.
    int repeating = 0;
    float critChance = 0.2f;
    // A critical hit adds floor(critMultiplier × damage).
    float critMultiplier = 2;
    glm::vec3 startPosition{0};
    glm::vec3 targetPosition{0};
    glm::vec3 direction{0};

    template <class Visitor> void Fields(Visitor& visit) {
        visit("speed", speed);
        visit("knockBack", knockBack);
        visit("damage", damage);
        visit("ricochet", ricochet);
        visit("ricochetRange", ricochetRange);
        visit("piercing", piercing);
        visit("bounces", bounces);
        visit("repeating", repeating);
        visit("critChance", critChance);
        visit("critMultiplier", critMultiplier);
    }

    Projectile() = default;
    // `direction` is normalised (a zero direction stays zero).
    Projectile(glm::vec3 start, glm::vec3 flightDirection)
        : startPosition(start),
          direction(glm::dot(flightDirection, flightDirection) > 0 ? glm::normalize(flightDirection)
                                                                   : glm::vec3(0)) {}
    // A copy for a further projectile of the same shot: the ricochet range and the aim point are not
    // carried over, so clones never ricochet further than their first hit.
    Projectile(const Projectile& other)
        : speed(other.speed), knockBack(other.knockBack), damage(other.damage), ricochet(other.ricochet),
          piercing(other.piercing), bounces(other.bounces), repeating(other.repeating),
          critChance(other.critChance), critMultiplier(other.critMultiplier),
          startPosition(other.startPosition), direction(other.direction) {}
    Projectile& operator=(const Projectile&) = default;
};

} // namespace floorbound
