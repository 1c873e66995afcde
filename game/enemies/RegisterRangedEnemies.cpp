/*
 * Binds the ranged enemies and the objects they use to their content names, then adds the lobber's
 * two operations.
 */
#include "game/enemies/RegisterRangedEnemies.h"

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentTypes.h"
#include "game/enemies/DualWieldEnemy.h"
#include "game/enemies/EnemyGrenade.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyProjectilePool.h"
#include "game/enemies/GrenadeLobberEnemy.h"
#include "game/enemies/Indicator.h"
#include "game/enemies/ProjectileFlight.h"
#include "game/enemies/RangedEnemy.h"

namespace floorbound {

void RegisterRangedEnemyTypes(ContentTypes& types) {
    types.RegisterComponent<RangedEnemy>("RangedEnemy");
    types.RegisterComponent<DualWieldEnemy>("DualWieldEnemy");
    types.RegisterComponent<GrenadeLobberEnemy>("GrenadeLobberEnemy");
    types.RegisterComponent<EnemyProjectile>("EnemyProjectile");
    // A ShootingEnemy does not read its pool from content fields; it is handed over at run time
    // through SetProjectilePool.
    types.RegisterComponent<EnemyProjectilePool>("EnemyProjectilePool");
    types.RegisterComponent<EnemyGrenade>("EnemyGrenade");
    types.RegisterComponent<ProjectileFlight>("ProjectileFlight");
    // The titan's marker templates need this component on their root; TitanBoss::CreateIndicator
    // destroys an instance without it.
    types.RegisterComponent<Indicator>("Indicator");
    // "Shoot" is the base enemy's operation; the shooters override it.
    RegisterOperation<GrenadeLobberEnemy>("ThrowGrenade", &GrenadeLobberEnemy::ThrowGrenade);
    RegisterOperation<GrenadeLobberEnemy>("CompleteThrowing", &GrenadeLobberEnemy::CompleteThrowing);
}

} // namespace floorbound
