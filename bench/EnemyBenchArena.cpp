/*
 * Assembles a scene around one stationary character, with the game's controllers wired together by
 * hand, so that enemies can be run without the full game. The constructor does the wiring and
 * stops at the first failure, leaving a message in `error` and the remaining pointers null, so
 * callers check Error() before anything else. Bake then builds the walkable mesh from what hangs
 * under `arena`, and Spawn adds enemies under that same object.
 */
#include "EnemyBenchArena.h"

#include "engine/animation/AnimationRegistration.h"
#include "engine/app/EngineSystems.h"
#include "engine/content/ContentLibrary.h"
#include "engine/navigation/NavigationFloor.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenRegistration.h"
#include "engine/ui/InterfaceRegistration.h"
#include "game/RegisterGame.h"
#include "game/core/ArtSettings.h"
#include "game/core/GameController.h"
#include "game/enemies/BossHealthBar.h"
#include "game/enemies/CombatText.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyHealthBarController.h"
#include "game/levels/LevelController.h"
#include "game/run/GameloopController.h"
#include "game/ui/InGameUI.h"
#include "game/ui/UIController.h"
#include "game/ui/WorldTextController.h"

#include <filesystem>
#include <memory>

namespace floorbound {

EnemyBenchArena::EnemyBenchArena(glm::vec2 floorSize, glm::vec3 floorCentre, bool withInterface) {
    content = ShippedContent();
    if (!content) {
        error = "the shipped content does not load";
        return;
    }
    // The services hold a mutable pointer while ShippedContent returns a const one, hence the
    // cast. `random` is declared before `scene` in the class, so it is destroyed after it and the
    // pointer below stays valid through the scene's teardown.
    scene.Services().content = const_cast<ContentLibrary*>(content);
    scene.Services().random = &random;
    AddPhysicsWorld(scene, *content);
    AddNavigationWorld(scene, *content);
    AddAnimationSystem(scene);
    AddTweenSystem(scene);
    // Where the shipped scene puts it, over the character at the origin.
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag(std::string(Camera::mainCameraTag));
    // A 60 degree pitch from 12 up meets the floor 12 / tan 60, about 6.9, further on; starting at
    // z = -6, the view centres near z = 0.9.
    camera.GetTransform().SetPositionAndRotation({0, 12, -6}, RotationFromEulerDegrees({60, 0, 0}));
    camera.AddComponent<Camera>();
    game = &scene.CreateObject("GameController").AddComponent<GameController>();
    game->SetEnabled(false);
    // The interface reads its number formatting from here, the enemies their props' flight.
    game->artSettings = Ref<ArtSettings>(game->Object().AddComponent<ArtSettings>());
    SceneObject& run = scene.CreateObject("Run");
    gameloop = &run.AddComponent<GameloopController>();
    levels = &run.AddComponent<LevelController>();
    game->gameloopController = Ref<GameloopController>(*gameloop);
    game->levelController = Ref<LevelController>(*levels);
    // Reads through `game->artSettings`, so it must stay after the component is added above.
    levels->enemySurroundings.ragdollSettings = game->artSettings->ragdollSettings;

    if (withInterface) {
        AddInterfaceSystem(scene);
        const Template* inGameTemplate = content->FindTemplate("ui/in_game");
        // A missing template, a failed instantiation and a missing InGameUI all end as a null
        // `inGame`, which the single check below turns into one error.
        SceneObject* interface = inGameTemplate ? content->Instantiate(scene, *inGameTemplate, glm::vec3(0),
                                                                       glm::quat(1, 0, 0, 0), nullptr)
                                                : nullptr;
        inGame = interface ? interface->GetComponent<InGameUI>() : nullptr;
        if (!inGame || !inGame->enemyHealthBarController || !inGame->worldTextController) {
            error = "the in-game interface has no health bars or popups";
            return;
        }
        UIController& ui = scene.CreateObject("Interface").AddComponent<UIController>();
        ui.inGameUI = Ref<InGameUI>(*inGame);
        game->uiController = Ref<UIController>(ui);
        // What the game hands the enemies and their bars.
        inGame->enemyHealthBarController->gameloopController = Ref<GameloopController>(*gameloop);
        levels->enemySurroundings.healthBars = inGame->enemyHealthBarController;
        levels->enemySurroundings.combatText = InterfaceRef<CombatText>(*inGame->worldTextController);
        levels->enemySurroundings.bossHealthBar = inGame->bossHealthBar;
        // Unlike the bars and popups, the boss bar is optional: without it the arena is still
        // built and no error is set.
        if (inGame->bossHealthBar) {
            inGame->bossHealthBar->levelController = InterfaceRef<EnemyLevel>(*levels);
        }
        // Comes after the interface references are filled in, since it is handed the game
        // controller that leads to them. The character and arena are linked to the level
        // controller only further down.
        ui.Initialize(*game);
        inGame->Open();
    }

    arena = &scene.CreateObject("Arena");
    SceneObject& floor = scene.CreateObject("Floor");
    // Bake starts from the arena, so the floor has to be its child. A 40 × 80 floor centred at (0,
    // 0, 30) spans x from -20 to 20 and z from -10 to 70, which includes the character's place at
    // the origin.
    floor.GetTransform().SetParent(&arena->GetTransform(), false);
    floor.GetTransform().SetPosition(floorCentre);
    floor.AddComponent<NavigationFloor>().size = floorSize;
    SceneObject& character = scene.CreateObject("Quarry");
    character.SetLayer(11);
    quarry = &character.AddComponent<Quarry>();
    levels->character = Ref<LevelCharacter>(*quarry);
    levels->levelParent = Ref<SceneObject>(*arena);
    levels->gameController = Ref<GameController>(*game);
    levels->gameloop = Ref<GameloopController>(*gameloop);
}

void EnemyBenchArena::Bake() {
    // Everything created so far goes through one frame before the mesh is built. Needs a
    // successfully constructed arena, as both the navigation world and `arena` are used unchecked.
    RunFrame();
    scene.GetSystem<NavigationWorld>()->Bake(*arena);
}

Enemy* EnemyBenchArena::Spawn(const Template& kind, glm::vec3 position) {
    SceneObject* created = content->Instantiate(scene, kind, position, glm::quat(1, 0, 0, 0), arena);
    // Null means either that nothing was created or that the created object has no Enemy on it; in
    // the second case the object stays in the arena.
    return created ? created->GetComponent<Enemy>() : nullptr;
}

} // namespace floorbound
