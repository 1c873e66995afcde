/*
 * Connects the interface to the rest of the engine: its component types go into the content type
 * table and its system goes into a scene.
 */
#include "engine/ui/InterfaceRegistration.h"

#include "engine/content/ContentTypes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Toggle.h"

namespace floorbound {

// Templates refer to components by these strings, so renaming one here breaks the content that
// uses it. A new component needs its own line before it can be authored.
void RegisterInterfaceTypes(ContentTypes& types) {
    types.RegisterComponent<Canvas>("Canvas");
    types.RegisterComponent<RectTransform>("RectTransform");
    types.RegisterComponent<CanvasGroup>("CanvasGroup");
    types.RegisterComponent<Image>("Image");
    types.RegisterComponent<Label>("Label");
    types.RegisterComponent<Button>("Button");
    types.RegisterComponent<Toggle>("Toggle");
    types.RegisterComponent<InputField>("InputField");
    types.RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    types.RegisterComponent<LayoutElement>("LayoutElement");
    types.RegisterComponent<SafeArea>("SafeArea");
}

InterfaceSystem& AddInterfaceSystem(Scene& scene) {
    // The scene is passed again as an argument because the system's constructor takes it.
    return scene.AddSystem<InterfaceSystem>(scene);
}

} // namespace floorbound
