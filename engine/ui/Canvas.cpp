#include "engine/ui/Canvas.h"

#include "engine/scene/Scene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

#include <algorithm>
#include <cmath>

namespace floorbound {

namespace {

// `parent` is the rectangle that `object`'s children are placed in: the object's own, or the nearest
// one above it for objects without a rectangle.
void PlaceChildren(SceneObject& object, RectTransform& parent) {
    if (&parent.Object() == &object) {
        if (const HorizontalLayoutGroup* group = parent.Parts().layoutGroup.Get(); TakesEffect(group)) {
            group->ArrangeChildren(parent);
        }
    }
    const bool ownRect = &parent.Object() == &object;
    const auto& children = object.GetTransform().Children();
    for (std::size_t index = 0; index < children.size(); ++index) {
        SceneObject& childObject = children[index]->Object();
        // Hidden elements (pooled bars and popups, closed screens) are placed on the frame they show:
        // the layout runs every frame, after the hooks that show them.
        if (childObject.IsDestroying() || !childObject.ActiveSelf()) {
            continue;
        }
        // Objects without a rectangle pass their parent's rectangle on to their children.
        RectTransform* rect =
            ownRect ? parent.ChildRect(index, childObject) : childObject.GetComponent<RectTransform>();
        if (rect) {
            if (const SafeArea* safeArea = rect->Parts().safeArea.Get(); TakesEffect(safeArea)) {
                safeArea->Place(*rect, parent);
            } else {
                rect->PlaceInParent(parent);
            }
            PlaceChildren(childObject, *rect);
        } else {
            PlaceChildren(childObject, parent);
        }
    }
}

} // namespace

void Canvas::EnsureLayout() const {
    // The size and scale factor are a cache of the authored fields and the screen: reading them may
    // bring them up to date. The elements do not enter into them, so they are left for the next layout.
    if (layoutDirty) {
        const_cast<Canvas*>(this)->PlaceRoot();
    }
}

Canvas* Canvas::RootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* above = GetTransform().Parent(); above; above = above->Parent()) {
        if (Canvas* canvas = above->Object().GetComponent<Canvas>()) {
            root = canvas;
        }
    }
    return root;
}

float Canvas::ScaleFactor() const {
    if (const Canvas* root = RootCanvas()) {
        return root->ScaleFactor();
    }
    EnsureLayout();
    return scaleFactor;
}

glm::vec2 Canvas::Size() const {
    if (RootCanvas()) {
        const RectTransform* rect = Rect();
        return rect ? rect->Size() : glm::vec2(0);
    }
    EnsureLayout();
    return size;
}

glm::vec2 Canvas::ScreenSize() const {
    if (const auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        return system->ScreenSize();
    }
    return referenceResolution;
}

RectTransform* Canvas::Rect() const {
    return GetComponent<RectTransform>();
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == nullptr;
}

void Canvas::MarkLayoutDirty() {
    if (Canvas* root = RootCanvas()) {
        root->MarkLayoutDirty();
        return;
    }
    // Layout groups move their children while the layout runs; that is the layout, not a change to it.
    if (!updatingLayout) {
        layoutDirty = true;
    }
}

void Canvas::UpdateLayout() {
    // A canvas inside another is laid out as one of its elements.
    if (Canvas* root = RootCanvas()) {
        root->UpdateLayout();
        return;
    }
    if (updatingLayout) {
        return;
    }
    updatingLayout = true;
    PlaceRoot();
    if (RectTransform* root = Rect()) {
        PlaceChildren(Object(), *root);
    }
    layoutDirty = false;
    updatingLayout = false;
}

void Canvas::PlaceRoot() {
    if (Canvas* root = RootCanvas()) {
        root->UpdateLayout();
        return;
    }
    const glm::vec2 screen = glm::max(ScreenSize(), glm::vec2(1));
    if (scaleMode == CanvasScaleMode::constantPixelSize) {
        scaleFactor = constantScaleFactor > 0 ? constantScaleFactor : 1;
    } else {
        const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1));
        const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        const float logWidth = std::log2(screen.x / reference.x);
        const float logHeight = std::log2(screen.y / reference.y);
        scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * match);
    }
    size = screen / scaleFactor;
    if (RectTransform* root = Rect()) {
        root->PlaceAsCanvasRoot(*this, size, scaleFactor);
    }
}

void Canvas::Awake() {
    if (!Rect()) {
        Object().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    MarkLayoutDirty();
    if (auto* system = GetScene().GetSystem<InterfaceSystem>(); system && IsRootCanvas()) {
        system->AddCanvas(*this);
    }
}

void Canvas::OnDisable() {
    if (auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        system->RemoveCanvas(*this);
    }
}

} // namespace floorbound
