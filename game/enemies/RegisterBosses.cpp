/*
 * Binds the two boss components, and the titan's attack steps, to the names by which content and
 * animation events find them.
 */
#include "game/enemies/RegisterBosses.h"

#include "engine/content/ComponentOperations.h"
#include "engine/content/ContentTypes.h"
#include "game/enemies/SplitterBoss.h"
#include "game/enemies/TitanBoss.h"

namespace floorbound {

void RegisterBossTypes(ContentTypes& types) {
    types.RegisterComponent<TitanBoss>("TitanBoss");
    types.RegisterComponent<SplitterBoss>("SplitterBoss");
    RegisterOperation<TitanBoss>("DoFootStompDamage", &TitanBoss::DoFootStompDamage);
    RegisterOperation<TitanBoss>("JumpLaunch", &TitanBoss::JumpLaunch);
    // DoJumpStomp acts only after JumpLaunch has raised _isJumping. ReleaseThrowable likewise
    // throws what an earlier SpawnThrowable put in the hand.
    RegisterOperation<TitanBoss>("DoJumpStomp", &TitanBoss::DoJumpStomp);
    RegisterOperation<TitanBoss>("SpawnThrowable", &TitanBoss::SpawnThrowable);
    RegisterOperation<TitanBoss>("OnAimThrow", &TitanBoss::OnAimThrow);
    RegisterOperation<TitanBoss>("ReleaseThrowable", &TitanBoss::ReleaseThrowable);
}

} // namespace floorbound
