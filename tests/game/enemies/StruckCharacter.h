#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/run/LevelCharacter.h"

#include <string>
#include <vector>

namespace floorbound::testing {

// A character with a body on the character layer that keeps every blow it takes.
class StruckCharacter : public LevelCharacter {
public:
    struct Blow {
        std::string hitBy;
        int damage;
    };

    void OnInitialize() override {}
    bool IsAlive() const override { return true; }
    void DoDamage(const std::string& hitBy, int /*onLayer*/, glm::vec3 /*hitPosition*/, int damage) override {
        blows.push_back({hitBy, damage});
    }
    std::vector<int> Damages() const {
        std::vector<int> damages;
        for (const Blow& blow : blows) {
            damages.push_back(blow.damage);
        }
        return damages;
    }

    std::vector<Blow> blows;
};

// A standing character two units tall at the origin of `scene`, on the character layer.
inline StruckCharacter& AddStruckCharacter(Scene& scene) {
    SceneObject& body = scene.CreateObject("Struck character");
    body.SetLayer(11);
    BoxCollider& volume = body.AddComponent<BoxCollider>();
    volume.SetSize({1, 2, 1});
    volume.SetCentre({0, 1, 0});
    return body.AddComponent<StruckCharacter>();
}

} // namespace floorbound::testing
