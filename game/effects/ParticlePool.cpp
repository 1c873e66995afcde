/*
 * Lends out copies of one template, with the active flag of a copy's object as the only record of
 * whether it is taken. The list grows when no copy is free and nothing here shrinks it, so it
 * settles at the largest number of bursts that overlapped.
 */
#include "game/effects/ParticlePool.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace floorbound {

ParticleSystem* ParticlePool::GetParticle() {
    for (const Ref<ParticleSystem>& copy : particles) {
        if (copy && !copy->Object().ActiveSelf()) {
            // Activating marks the copy as taken at once, so another call before it plays gets a
            // different one.
            copy->Object().SetActive(true);
            return copy.Get();
        }
    }
    ContentLibrary* content = GetScene().Services().content;
    if (!objectTemplate || !content) {
        return nullptr;
    }
    SceneObject* created = content->Instantiate(GetScene(), *objectTemplate, GetTransform().Position(),
                                                glm::quat(1, 0, 0, 0), &Object());
    ParticleSystem* emitter = created ? created->GetComponent<ParticleSystem>() : nullptr;
    if (!emitter) {
        DevLog::LogError("ParticlePool on {0}: template \"{1}\" has no particle emitter on its root",
                         Object().Path(), objectTemplate->name);
        if (created) {
            // Destroyed before it is listed, so `particles` receives only copies that have an
            // emitter.
            GetScene().Destroy(*created);
        }
        return nullptr;
    }
    particles.emplace_back(emitter);
    return emitter;
}

int ParticlePool::ParticlesAlive() const {
    int alive = 0;
    for (const Ref<ParticleSystem>& copy : particles) {
        // This looks at the parents too, unlike the search for a free copy: under an inactive
        // parent a copy counts no particles, yet it is still taken.
        if (copy && copy->Object().ActiveInHierarchy()) {
            alive += copy->ParticleCount();
        }
    }
    return alive;
}

} // namespace floorbound
