#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "game/combat/ProjectileComponent.h"
#include "game/combat/ProjectileController.h"
#include "game/combat/ProjectilePool.h"
#include "tests/game/levels/LevelWorld.h"

#include <functional>
#include <vector>

namespace floorbound::testing {

// Stands in for the character: runs the reload every physics step and tries to fire while it has a
// target, recording when each shot was fired.
class TestShooter : public Component {
public:
    ProjectileController* weapon = nullptr;
    bool hasTarget = true;
    glm::vec3 target{0, 1, 10};
    std::vector<double> shotTimes;

    void FixedUpdate() override {
        weapon->ReloadUpdate();
        if (hasTarget) {
            weapon->ShootIfPossible(GetTransform().Position(), target,
                                    [this] { shotTimes.push_back(GetTime().FixedTime()); });
        }
    }
};

// A run of LevelWorld with the weapon: a controller, its pool of small bouncing projectiles and a
// shooter standing at (0, 1, 0). Projectiles do 1 damage, never critically, and push nothing.
class WeaponWorld : public LevelWorld {
protected:
    static constexpr float step = Time::defaultFixedDeltaTime;

    WeaponWorld() {
        WriteTemplate("test/projectile", R"({"name": "Projectile", "layer": 8, "components": [
            {"type": "ProjectileComponent"},
            {"type": "ProjectileFlight", "radius": 0.2, "solidLayers": [{"layer": 10}]},
            {"type": "TrailRenderer"}]})");
        // An enemy that only a trigger volume represents, so projectiles fly through it.
        WriteTemplate("test/target", R"({"name": "Target", "components": [{"type": "Enemy", "health": 10}],
            "children": [{"name": "Hit volume", "layer": 12, "position": [0, 1, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}, {"type": "EnemyTrigger"}]}]})");
    }

    // Builds a room of `children` and the weapon, and starts the run.
    void StartWeapon(const std::string& roomChildren = "") {
        WriteRoom("test/arena", roomChildren);
        Start();
        worldData.levelTemplates = Rooms({"test/arena"});
        SceneObject& weaponObject = world.scene.CreateObject("Weapon");
        weapon = &weaponObject.AddComponent<ProjectileController>();
        SceneObject& poolObject = world.scene.CreateObject("Projectiles");
        pool = &poolObject.AddComponent<ProjectilePool>();
        pool->objectTemplate = TemplateRef(content.FindTemplate("test/projectile"));
        weapon->projectilePool = Ref<ProjectilePool>(pool);
        weapon->baseProjectile.damage = 1;
        weapon->baseProjectile.critChance = 0;
        weapon->baseProjectile.knockBack = 0;
        world.controller.projectileController = Ref<ProjectileController>(weapon);
        weapon->gameloopController = Ref<GameloopController>(gameloop);
        weapon->enemyRegistry = InterfaceRef<EnemyRegistry>(*levels);
        weapon->Initialize(world.controller);
        gameloop->StartGame();
        SceneObject& shooterObject = world.scene.CreateObject("Shooter");
        shooterObject.GetTransform().SetPosition(glm::vec3(0, 1, 0));
        shooter = &shooterObject.AddComponent<TestShooter>();
        shooter->weapon = weapon;
        shooter->hasTarget = false;
    }

    static std::string TargetAt(float x, float z) {
        return R"({"template": "test/target", "position": [)" + std::to_string(x) + ", 0, " +
               std::to_string(z) + "]}";
    }

    // Launches one projectile from `start` along `direction`, as a modifier's extra projectile would.
    ProjectileComponent& Launch(glm::vec3 start, glm::vec3 direction,
                                const std::function<void(Projectile&)>& change = {}) {
        Projectile projectile(weapon->baseProjectile);
        projectile.startPosition = start;
        projectile.direction = glm::normalize(direction);
        if (change) {
            change(projectile);
        }
        weapon->NewProjectile(projectile);
        return *pool->active.back();
    }

    static bool Flying(const ProjectileComponent& projectile) {
        return projectile.Object().ActiveInHierarchy();
    }

    Collider& Wall(glm::vec3 position, glm::vec3 size) {
        SceneObject& wall = world.scene.CreateObject("Wall");
        wall.SetLayer(10);
        wall.GetTransform().SetPosition(position);
        BoxCollider& collider = wall.AddComponent<BoxCollider>();
        collider.SetSize(size);
        return collider;
    }

    void RunSteps(int steps) {
        for (int index = 0; index < steps; ++index) {
            world.scene.RunFrame(step);
        }
    }
    void RunSeconds(float seconds) { RunSteps(static_cast<int>(seconds / step + 0.5f)); }

    ProjectileController* weapon = nullptr;
    ProjectilePool* pool = nullptr;
    TestShooter* shooter = nullptr;
};

} // namespace floorbound::testing
