/*
 * Turns one shot into a centred row of parallel projectiles, sending the copies to a callback and
 * leaving the main one for the caller to launch.
 */
#include "game/combat/StackModifier.h"

#include "game/combat/ModifierDirections.h"

namespace floorbound {

void StackModifier::StackProjectiles(Projectile& main, const NewProjectileCallback& newProjectile,
                                     int baseLevel) const {
    const int count = baseLevel + Level();
    if (count <= 1) {
        return;
    }
    const glm::vec3 side = TurnedAboutVertical(main.direction, -90);
    const float spacing = projectileOffset;
    const auto launchAt = [&](float offset) {
        Projectile copy(main);
        copy.startPosition = main.startPosition + side * offset;
        newProjectile(copy);
    };
    if (count % 2 == 1) {
        // -1, +1, -2, +2 … spacings, the main projectile in the middle.
        for (int index = 1; index < count; ++index) {
            // Integer division pairs the indexes: with count 3 and spacing 0.4, index 1 gives -0.4
            // and index 2 gives +0.4.
            const float offset = spacing * static_cast<float>((index + 1) / 2);
            launchAt(index % 2 == 1 ? -offset : offset);
        }
        return;
    }
    // -0.5, +1.5, -1.5, +2.5 … spacings; the main projectile then takes +0.5.
    for (int index = 1; index < count; ++index) {
        const float offset = spacing * 0.5f + spacing * static_cast<float>(index / 2);
        launchAt(index % 2 == 1 ? -offset : offset);
    }
    // Moved only after the loop, because the copies are placed relative to main's start. Count 4
    // with spacing 0.4 gives -0.6, -0.2, +0.2 and +0.6, where +0.2 is main.
    main.startPosition += side * (spacing * 0.5f);
}

} // namespace floorbound
