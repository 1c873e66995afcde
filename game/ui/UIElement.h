#pragma once

#include "engine/core/Event.h"
#include "game/behaviours/UIGameBehaviour.h"

#include <glm/glm.hpp>

#include <string>

namespace floorbound {

// Base of the screen-level interface elements: an element that is opened and closed as a whole.
// Opening shows its object and plays its open animation; closing hides the object. Further reactions
// listen to OnOpen and OnClose.
class UIElement : public UIGameBehaviour {
public:
    // Authored.
    bool hideOnStart = false;
    bool customStartPosition = false;
    glm::vec3 startPosition{0, 0, 0};
    // Whether Open shows the element's object and Close hides it.
    bool activeWhileOpen = true;
    // Restarted on the element's object (and below) when it opens; none when empty.
    std::string openAnimationID;

    template <class Visitor> void Fields(Visitor& visit) {
        visit("hideOnStart", hideOnStart);
        visit("customStartPosition", customStartPosition);
        visit("startPosition", startPosition);
        visit("activeWhileOpen", activeWhileOpen);
        visit("openAnimationID", openAnimationID);
    }

    Event<> OnOpen;
    Event<> OnClose;

    void SelfAssign(UIController&) override {}
    virtual void Open();
    virtual void Close();

    // Whether the element was opened last (elements start open until they are closed).
    bool IsOpen() const { return isOpen; }

    void OnInitialize() override;

private:
    bool isOpen = true;
};

} // namespace floorbound
