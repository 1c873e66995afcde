#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/content/ContentReferences.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioController.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/effects/CameraShaker.h"
#include "game/effects/ParticlePool.h"
#include "game/effects/PizzazzOnEvent.h"

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <vector>

namespace floorbound {

class EasyEmitParticles;
class SceneObject;

// The numbered particle effects of the game: hooks and other callers ask for a burst by its index in
// `particles`. Each template gets a pool of copies so that bursts overlap; a template that carries
// EasyEmitParticles is instead built once, as a shared emitter of single particles. Also what the effect
// hooks shake the camera and play their sounds through, and the one place that dresses every button tap
// of the interface (`buttonTapEffects`, played on the button's own layer).
class ParticleController : public GameBehaviour {
public:
    std::vector<TemplateRef> particles;
    Ref<SceneObject> particleHolder;
    Ref<SceneObject> easyEmitParticleHolder;
    PizzazzOnEvent buttonTapEffects;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("particles", particles);
        visit("particleHolder", particleHolder);
        visit("easyEmitParticleHolder", easyEmitParticleHolder);
        visit("buttonTapEffects", buttonTapEffects);
    }

    // Handed by the game controller.
    Ref<CameraShaker> cameraShaker;
    Ref<AudioController> audioController;

    // Run-time state.
    std::vector<Ref<ParticlePool>> pools;
    // The shared copies of the direct-emission templates, by particle number (null for pooled ones).
    std::vector<Ref<EasyEmitParticles>> easyEmitters;

    // A burst of number `index` at `position`, turned by `rotation` (Euler degrees), at scale `scale` on
    // all axes (-1: the template's own). -1 does nothing; a number outside the list is logged.
    void FireParticles(int index, glm::vec3 position, glm::vec3 rotation, float scale = -1);
    void FireParticles(int index, const Transform& transform);
    ParticlePool& AddParticlePool(const TemplateRef& item);
    void Shake(int shakeID);
    void PlaySound(const AudioClipRef& clip, float volume);
    // Particles alive in every pool and shared emitter.
    int ParticlesAlive() const;

    void OnInitialize() override;

private:
    ParticlePool* PoolOf(const TemplateRef& item);
    bool listening = false;
};

} // namespace floorbound
