#pragma once

#include "game/util/TemplatePool.h"

#include <glm/glm.hpp>

namespace floorbound {

// A pool of things launched from a point (the character's and the enemies' shots): an element is handed
// out at the point it leaves from, and a new one is built there, hidden like a reused one, so that the
// launcher's show is the one start of every flight.
template <class T> class LaunchPool : public TemplatePool<T> {
public:
    // The oldest queued element moved to `position`, or a new one built there; counted as handed out.
    // Still hidden and unrotated. Null when the template does not build.
    T* ActivateAtPosition(glm::vec3 position) {
        creationPosition = position;
        T* element = this->Activate();
        if (element) {
            element->Object().GetTransform().SetPosition(position);
        }
        return element;
    }

    // Builds at the position asked for by ActivateAtPosition rather than at the spawn node.
    T* InstantiateTemplate() override {
        ContentLibrary* content = this->GetScene().Services().content;
        if (!this->objectTemplate || !content) {
            DevLog::LogError("LaunchPool on {0}: no template to build elements from", this->Object().Path());
            return nullptr;
        }
        SceneObject* created = content->Instantiate(this->GetScene(), *this->objectTemplate, creationPosition,
                                                    glm::quat(1, 0, 0, 0), this->spawnNode.Get());
        if (!created) {
            return nullptr; // the content library has logged why
        }
        T* element = created->GetComponent<T>();
        if (!element) {
            DevLog::LogError(
                "LaunchPool on {0}: template \"{1}\" has no component of the pooled type on its root",
                this->Object().Path(), this->objectTemplate->name);
            this->GetScene().Destroy(*created);
            return nullptr;
        }
        created->SetActive(false);
        return element;
    }

private:
    glm::vec3 creationPosition{0};
};

} // namespace floorbound
