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

// Places one element in the rectangle it belongs in.
void PlaceElement(RectTransform& rect, const RectTransform& parent) {
    if (const SafeArea* safeArea = rect.Parts().safeArea.Get(); TakesEffect(safeArea)) {
        safeArea->Place(rect, parent);
    } else {
        rect.PlaceInParent(parent);
    }
}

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
        // Hidden elements (pooled bars and popups, closed screens) are placed on the frame they show,
        // when showing them marks them.
        if (childObject.IsDestroying() || !childObject.ActiveSelf()) {
            continue;
        }
        // Objects without a rectangle pass their parent's rectangle on to their children.
        RectTransform* rect =
            ownRect ? parent.ChildRect(index, childObject) : childObject.GetComponent<RectTransform>();
        if (rect) {
            PlaceElement(*rect, parent);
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
    if (!placing) {
        layoutDirty = true;
        fullLayoutDue = true;
    }
}

void Canvas::MarkElementDirty(RectTransform& element) {
    // Elements only know the outermost canvas, which lays out those inside it.
    if (placing) {
        return;
    }
    layoutDirty = true;
    if (fullLayoutDue) {
        return;
    }
    RectTransform* parent = element.PlacedParent();
    if (&element == Rect() || !parent) {
        // The canvas's own rectangle moves everything; an element never placed has no place to start.
        fullLayoutDue = true;
        return;
    }
    element.placementDue = true;
    if (!element.MarkListed()) {
        element.SetMarkListed(true);
        markedElements.emplace_back(element);
    }
    // A layout group sizes and moves its children together: a change to one moves its siblings.
    if (const Transform* above = element.GetTransform().Parent();
        above == &parent->GetTransform() && TakesEffect(parent->Parts().layoutGroup.Get())) {
        MarkElementDirty(*parent);
    }
}

bool Canvas::Reaches(const RectTransform& element, const RectTransform& parent,
                     bool& hierarchyChanged) const {
    bool passedParent = false;
    for (const Transform* current = &element.GetTransform(); current; current = current->Parent()) {
        const SceneObject& object = current->Object();
        // The parent may be the canvas's own rectangle.
        passedParent = passedParent || &object == &parent.Object();
        if (&object == &Object()) {
            hierarchyChanged = hierarchyChanged || !passedParent;
            return passedParent;
        }
        if (object.IsDestroying() || !object.ActiveSelf()) {
            return false;
        }
    }
    return false;
}

void Canvas::ArrangeLayoutGroups() {
    const auto* system = GetScene().GetSystem<InterfaceSystem>();
    if (!system) {
        return;
    }
    for (const Ref<HorizontalLayoutGroup>& entry : system->LayoutGroups()) {
        const HorizontalLayoutGroup* group = entry.Get();
        if (!TakesEffect(group) || !group->IsActiveAndEnabled()) {
            continue;
        }
        RectTransform* rect = group->GetComponent<RectTransform>();
        // One waiting to be placed is arranged as it is placed.
        if (!rect || rect->PlacementDue() || rect->LayoutCanvas() != this) {
            continue;
        }
        bool hierarchyChanged = false;
        if (rect == Rect() ||
            (rect->PlacedParent() && Reaches(*rect, *rect->PlacedParent(), hierarchyChanged))) {
            group->ArrangeChildren(*rect);
        }
    }
}

void Canvas::PlaceMarkedElements() {
    placingElements.swap(markedElements);
    bool hierarchyChanged = false;
    placing = true;
    for (const Ref<RectTransform>& entry : placingElements) {
        RectTransform* element = entry.Get();
        if (!element) {
            continue;
        }
        element->SetMarkListed(false);
        RectTransform* parent = element->PlacedParent();
        // Already placed with a parent marked before it, or hidden (showing it marks it again).
        if (!element->PlacementDue() || !parent || !Reaches(*element, *parent, hierarchyChanged)) {
            continue;
        }
        PlaceElement(*element, *parent);
        PlaceChildren(element->Object(), *element);
    }
    placing = false;
    placingElements.clear();
    // Moved without a word to its rectangle (below an object that has none): start afresh.
    if (hierarchyChanged) {
        PlaceEverything();
    }
}

void Canvas::PlaceEverything() {
    for (const Ref<RectTransform>& entry : markedElements) {
        if (RectTransform* element = entry.Get()) {
            element->SetMarkListed(false);
        }
    }
    markedElements.clear();
    placing = true;
    if (RectTransform* root = Rect()) {
        PlaceChildren(Object(), *root);
    }
    placing = false;
    fullLayoutDue = false;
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
    PlaceOutermost();
    if (!fullLayoutDue) {
        ArrangeLayoutGroups();
    }
    if (fullLayoutDue) {
        PlaceEverything();
    } else {
        PlaceMarkedElements();
    }
    layoutDirty = false;
    updatingLayout = false;
}

void Canvas::PlaceRoot() {
    if (Canvas* root = RootCanvas()) {
        root->UpdateLayout();
        return;
    }
    PlaceOutermost();
}

void Canvas::PlaceOutermost() {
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
    // Safe areas follow what covers the screen.
    glm::vec4 insets{0, 0, 0, 0};
    if (const auto* system = GetScene().GetSystem<InterfaceSystem>()) {
        const ScreenInsets& covered = system->PlatformInsets();
        insets = {covered.left, covered.bottom, covered.right, covered.top};
    }
    if (size != placedSize || scaleFactor != placedScaleFactor || insets != placedInsets) {
        placedSize = size;
        placedScaleFactor = scaleFactor;
        placedInsets = insets;
        MarkLayoutDirty();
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
