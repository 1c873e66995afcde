/*
 * Turns an authored template into a drop that is ready to use, in two steps. The shared Create
 * builds the object in the dropper's scene and looks for the drop component on its root; the
 * public method then calls Initialize with the values of its kind. A null from Create goes
 * straight back to the caller, so a drop that is returned has been through Initialize.
 */
#include "game/economy/RewardArtSettings.h"

#include "engine/content/ContentLibrary.h"
#include "engine/core/DevLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/economy/DroppedCurrency.h"
#include "game/economy/DroppedHealthPack.h"

namespace floorbound {

namespace {

// `Drop` is the component the template must carry, and `field` is used only to name the authored
// field in the log.
template <class Drop>
Drop* Create(GameBehaviour& dropper, const TemplateRef& dropTemplate, glm::vec3 position, SceneObject* parent,
             std::string_view field) {
    ContentLibrary* content = dropper.GetScene().Services().content;
    // Both the template and the content library are needed; with either absent, nothing is built.
    if (!dropTemplate || !content) {
        DevLog::LogError("RewardArtSettings: the art settings' rewards.{0} names no template", field);
        return nullptr;
    }
    SceneObject* created =
        content->Instantiate(dropper.GetScene(), *dropTemplate, position, glm::quat(1, 0, 0, 0), parent);
    Drop* drop = created ? created->GetComponent<Drop>() : nullptr;
    // A failed build gives null without a message from here; only an object that was built but
    // lacks the component is reported.
    if (created && !drop) {
        DevLog::LogError("RewardArtSettings: the template of rewards.{0} has no drop component at its root",
                         field);
        // The object already stands in the scene under `parent`, so it would stay there with no
        // drop to drive it.
        dropper.GetScene().Destroy(*created);
    }
    return drop;
}

} // namespace

DroppedCurrency* RewardArtSettings::DropCurrencyReward(GameBehaviour& dropper, const Ref<PickupLevel>& level,
                                                       glm::vec3 position, const BigValue& amount,
                                                       SceneObject* parent) const {
    DroppedCurrency* drop =
        Create<DroppedCurrency>(dropper, droppedCurrency.droppedCurrencyTemplate, position, parent,
                                "droppedCurrency.droppedCurrencyTemplate");
    if (drop) {
        drop->Initialize(dropper, level, droppedCurrency, amount);
    }
    return drop;
}

DroppedHealthPack* RewardArtSettings::DropHealthPack(GameBehaviour& dropper, const Ref<PickupLevel>& level,
                                                     const HealthPackSettings* healthPacks,
                                                     glm::vec3 position, SceneObject* parent) const {
    DroppedHealthPack* pack =
        Create<DroppedHealthPack>(dropper, droppedHealthPack.droppedHealthPackTemplate, position, parent,
                                  "droppedHealthPack.droppedHealthPackTemplate");
    if (pack) {
        pack->Initialize(dropper, level, healthPacks, droppedHealthPack.explosionForce);
    }
    return pack;
}

} // namespace floorbound
