/*
 * Opens and closes a screen element by switching its object, replaying its open animation and
 * telling listeners.
 */
#include "game/ui/UIElement.h"

#include "engine/core/DevLog.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace floorbound {

void UIElement::OnInitialize() {
    if (hideOnStart) {
        Close();
    }
    if (customStartPosition) {
        GetTransform().SetLocalPosition(startPosition);
    }
}

void UIElement::Open() {
    DevLog::Log("Open {0}", Object().Name());
    isOpen = true;
    if (activeWhileOpen) {
        Object().SetActive(true);
    }
    if (!openAnimationID.empty()) {
        Tweens::Restart(Object(), openAnimationID, TweenScope::objectAndChildren);
    }
    // Listeners run last, when the object has been shown and its animation restarted; in Close
    // they run before the object is hidden.
    OnOpen.Invoke();
}

void UIElement::Close() {
    DevLog::Log("Close {0}", Object().Name());
    isOpen = false;
    OnClose.Invoke();
    if (activeWhileOpen) {
        Object().SetActive(false);
    }
}

} // namespace floorbound
