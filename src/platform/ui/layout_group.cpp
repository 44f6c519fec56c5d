/*
 * Measures and places a vertical stack of children, and fits a rectangle to its content.
 * PreferredSizeOf and VerticalLayoutGroup::PreferredSize call each other down nested groups, so a
 * stack's size can build on the stacks inside it. Arrange and Fit then write the results into the
 * RectTransform fields and sync the Transform.
 */
#include "platform/ui/layout_group.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void Padding::Describe(Type<Padding>& type) {
    FIELDS(type, left, right, top, bottom);
}

void VerticalLayoutGroup::Describe(Type<VerticalLayoutGroup>& type) {
    FIELDS(type, padding, spacing, childControlWidth, childControlHeight, childAlignment);
}
DEFINE_TYPE(VerticalLayoutGroup)

void ContentSizeFitter::Describe(Type<ContentSizeFitter>& type) {
    FIELDS(type, horizontalFit, verticalFit);
}
DEFINE_TYPE(ContentSizeFitter)

namespace {

// Measuring and placing share this walk, so both count the same children. It visits direct
// children only; an inactive one, or one without a RectTransform, takes neither height nor
// spacing.
template <class Function>
void ForEachLaidOutChild(const SceneObject& object, Function&& function) {
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* rect = child->GetComponent<RectTransform>()) {
            function(*rect);
        }
    }
}

} // namespace

// A graphic that reports 0 by 0 is passed over for the next one. Falling back to the current size
// means fitting a rectangle without such content leaves its size as it is.
Vector2 PreferredSizeOf(const RectTransform& rect) {
    if (const auto* group = rect.GetComponent<VerticalLayoutGroup>(); group && group->Enabled()) {
        return group->PreferredSize();
    }
    for (const Graphic* graphic : rect.Owner().GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            Vector2 size = graphic->PreferredSize();
            if (size != Vector2{0.0f}) {
                return size;
            }
        }
    }
    return rect.GetRect().size();
}

Vector2 VerticalLayoutGroup::PreferredSize() const {
    float height = static_cast<float>(padding.top + padding.bottom);
    float width = 0.0f;
    int count = 0;
    ForEachLaidOutChild(Owner(), [&](RectTransform& child) {
        Vector2 size = childControlHeight ? PreferredSizeOf(child) : child.GetRect().size();
        height += size.y;
        width = std::max(width, childControlWidth ? PreferredSizeOf(child).x : child.GetRect().width);
        ++count;
    });
    // Spacing goes between children only: heights 20, 30 and 40 with spacing 5 and padding 10
    // above and below need 20 + 90 + 10 = 120. An empty group needs just its padding.
    if (count > 1) {
        height += spacing * static_cast<float>(count - 1);
    }
    return {width + static_cast<float>(padding.left + padding.right), height};
}

void VerticalLayoutGroup::Arrange() {
    const auto* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    Rect area = own->GetRect();
    float inner = area.width - static_cast<float>(padding.left + padding.right);
    float y = static_cast<float>(padding.top);
    ForEachLaidOutChild(Owner(), [&](RectTransform& child) {
        // Children hang from the group's top left, so their places do not depend on the group's height.
        float width = childControlWidth ? inner : child.GetRect().width;
        // Read before the anchors change: a stretched child's size includes a share of the
        // parent's, which is lost once its anchors meet.
        float height = child.GetRect().height;
        child.anchorMin = {0.0f, 1.0f};
        child.anchorMax = {0.0f, 1.0f};
        // The width first: a wrapped text's preferred height follows it.
        child.sizeDelta = {width, height};
        if (childControlHeight) {
            height = PreferredSizeOf(child).y;
            child.sizeDelta.y = height;
        }
        float x = static_cast<float>(padding.left) + (inner - width) * childAlignment;
        // Places the pivot, not the corner. With y = 10, a height of 40 and a pivot of 0.5, the
        // pivot lands at -30 and the child's top edge at -10.
        child.anchoredPosition = {x + width * child.pivot.x, -y - height * (1.0f - child.pivot.y)};
        child.SyncTransform();
        y += height + spacing;
    });
}

void ContentSizeFitter::Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    // An axis left Unconstrained keeps its current size; SetSize then works out the sizeDelta that
    // gives the result under the present anchors.
    Vector2 preferred = PreferredSizeOf(*rect);
    Vector2 size = rect->GetRect().size();
    if (horizontalFit == FitMode::PreferredSize) {
        size.x = preferred.x;
    }
    if (verticalFit == FitMode::PreferredSize) {
        size.y = preferred.y;
    }
    rect->SetSize(size);
    rect->SyncTransform();
}

} // namespace Platform
