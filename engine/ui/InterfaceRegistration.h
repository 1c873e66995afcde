#pragma once

namespace floorbound {

class ContentTypes;
class InterfaceSystem;
class Scene;

// Registers the interface's components under their type names ("Canvas", "RectTransform",
// "CanvasGroup", "Image", "Label", "Button", "Toggle", "InputField", "HorizontalLayoutGroup",
// "LayoutElement"), so interface layouts can be authored as templates.
void RegisterInterfaceTypes(ContentTypes& types);

// Adds the interface system to a new scene, before any canvas in it is enabled and after its tween
// system; the scene owns it.
InterfaceSystem& AddInterfaceSystem(Scene& scene);

} // namespace floorbound
