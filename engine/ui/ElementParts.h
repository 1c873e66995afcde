#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace floorbound {

class CanvasGroup;
class Graphic;
class HorizontalLayoutGroup;
class InputField;
class Label;
class LayoutElement;
class SafeArea;

// The interface components beside one element's rectangle, as the layout, the painter and the hit
// test look for them every frame. Found once by the rectangle and again whenever the object's list
// of components changes (see RectTransform::Parts).
struct ElementParts {
    std::vector<Ref<Graphic>> graphics;
    std::vector<Ref<CanvasGroup>> canvasGroups;
    Ref<HorizontalLayoutGroup> layoutGroup;
    Ref<LayoutElement> layoutElement;
    Ref<Label> label;
    Ref<InputField> inputField;
    Ref<SafeArea> safeArea;
};

} // namespace floorbound
