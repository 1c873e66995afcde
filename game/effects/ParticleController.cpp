/*
 * Plays numbered effects by one of two routes, chosen per template in OnInitialize: a shared
 * emitter kept in `easyEmitters`, or a pool of copies kept in `pools`. FireParticles looks for the
 * shared emitter first and falls back to the pool, creating it when there is none yet. Shakes and
 * sounds are passed on to the camera shaker and audio controller, and dropped when these are not
 * set.
 */
#include "game/effects/ParticleController.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceSystem.h"
#include "game/effects/EasyEmitParticles.h"

#include <nlohmann/json.hpp>

namespace floorbound {

namespace {
// Whether the root of `item` carries a component of `type`.
bool RootHas(const Template& item, std::string_view type) {
    const nlohmann::json& components = item.description.value("components", nlohmann::json::array());
    for (const nlohmann::json& component : components) {
        // The object test must come first, since value() throws on any other JSON type.
        if (component.is_object() && component.value("type", "") == type) {
            return true;
        }
    }
    return false;
}
} // namespace

void ParticleController::OnInitialize() {
    // OnInitialize can run again on a restart; a second registration would play the tap effects
    // twice for one tap.
    if (!listening) {
        GetScene().onStateDump.AddListener(
            *this, [this](nlohmann::json& dump) { dump["particlesAlive"] = ParticlesAlive(); });
        if (InterfaceSystem* interfaceSystem = GetScene().GetSystem<InterfaceSystem>()) {
            interfaceSystem->onButtonClick.AddListener(*this, [this](Button& button) {
                buttonTapEffects.DoPizzazz(this, button.GetTransform(), button.Object().Layer());
            });
        }
        listening = true;
    }
    // Pools and shared emitters live for the whole scene; a restart keeps them.
    if (easyEmitters.size() == particles.size()) {
        // Equal sizes mean the setup below has already run, or that the list is empty and there is
        // nothing to build.
        return;
    }
    // Sized in full before the loop so that a slot's index is the particle number; numbers without
    // a shared emitter keep a null slot.
    easyEmitters.assign(particles.size(), Ref<EasyEmitParticles>());
    ContentLibrary* content = GetScene().Services().content;
    for (std::size_t index = 0; index < particles.size(); ++index) {
        const TemplateRef& item = particles[index];
        if (!item) {
            continue;
        }
        // Read from the template's description, so the route is known before any object is built.
        if (RootHas(*item, "EasyEmitParticles") && content) {
            SceneObject* shared =
                content->Instantiate(GetScene(), *item, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                     easyEmitParticleHolder ? easyEmitParticleHolder.Get() : &Object());
            if (EasyEmitParticles* emitter = shared ? shared->GetComponent<EasyEmitParticles>() : nullptr) {
                easyEmitters[index] = Ref<EasyEmitParticles>(*emitter);
            }
            // Also reached when the build gave no emitter; the slot then stays null and
            // FireParticles makes a pool for that number on first use.
            continue;
        }
        AddParticlePool(item);
    }
}

ParticlePool& ParticleController::AddParticlePool(const TemplateRef& item) {
    SceneObject* holder = particleHolder ? particleHolder.Get() : &Object();
    SceneObject& poolObject = GetScene().CreateObject(item->name + "_pool", holder);
    ParticlePool& pool = poolObject.AddComponent<ParticlePool>();
    pool.objectTemplate = item;
    pools.emplace_back(pool);
    // The reference is to the component, not to the entry in `pools`, so it stays valid when that
    // vector grows.
    return pool;
}

ParticlePool* ParticleController::PoolOf(const TemplateRef& item) {
    for (const Ref<ParticlePool>& pool : pools) {
        // Templates are compared by pointer and the first match wins, so two numbers that list the
        // same template draw from the same pool.
        if (pool && pool->objectTemplate.Get() == item.Get()) {
            return pool.Get();
        }
    }
    return nullptr;
}

void ParticleController::FireParticles(int index, glm::vec3 position, glm::vec3 rotation, float scale) {
    if (index == -1) {
        return;
    }
    // The range is tested before the element is read; an empty entry inside the range is logged
    // like a number outside it.
    if (index < 0 || index >= static_cast<int>(particles.size()) ||
        !particles[static_cast<std::size_t>(index)]) {
        DevLog::LogError("ParticleController: there is no particle number {0}", index);
        return;
    }
    const std::size_t number = static_cast<std::size_t>(index);
    // Before OnInitialize `easyEmitters` is still empty, hence the size test.
    if (number < easyEmitters.size() && easyEmitters[number]) {
        easyEmitters[number]->EmitParticle(position, rotation, scale);
        return;
    }
    ParticlePool* pool = PoolOf(particles[number]);
    if (!pool) {
        pool = &AddParticlePool(particles[number]);
    }
    ParticleSystem* emitter = pool->GetParticle();
    if (!emitter) {
        return;
    }
    Transform& place = emitter->Object().GetTransform();
    place.SetPosition(position);
    place.SetRotation(RotationFromEulerDegrees(rotation));
    // Copies are reused, so the scale is written for every burst: a copy last fired at 2 would
    // otherwise keep 2 when -1 is asked for.
    place.SetLocalScale(glm::vec3(scale == -1 ? 1.0f : scale));
    emitter->Play();
}

void ParticleController::FireParticles(int index, const Transform& transform) {
    FireParticles(index, transform.Position(), EulerDegreesFromRotation(transform.Rotation()), -1);
}

void ParticleController::Shake(int shakeID) {
    if (cameraShaker) {
        cameraShaker->ShakeByNumber(shakeID);
    }
}

void ParticleController::PlaySound(const AudioClipRef& clip, float volume) {
    if (audioController) {
        audioController->PlayEffect(clip, volume);
    }
}

int ParticleController::ParticlesAlive() const {
    int alive = 0;
    for (const Ref<ParticlePool>& pool : pools) {
        if (pool) {
            alive += pool->ParticlesAlive();
        }
    }
    // A shared emitter belongs to no pool, so the two sums do not count a particle twice.
    for (const Ref<EasyEmitParticles>& shared : easyEmitters) {
        if (shared && shared->particleSystem) {
            alive += shared->particleSystem->ParticleCount();
        }
    }
    return alive;
}

} // namespace floorbound
