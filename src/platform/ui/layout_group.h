#pragma once
/// Automatic layout: a vertical stack of children, and a fitter that sizes a rectangle to its content.
/// Both run in the UI's layout pass, after the late updates, innermost first, so a fitted child is sized
/// before the stack around it places it.

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace Platform {

class RectTransform;

/// Integer margins inside a rectangle, in canvas units.
struct Padding {
    static void Describe(Type<Padding>& type);

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// Stacks the active children from the top down, with padding and spacing.
class VerticalLayoutGroup final : public Component {
    DESCRIBED(VerticalLayoutGroup, Component)

public:
    Padding padding;
    float spacing = 0.0f;
    /// Sets each child's width to the group's, less the padding; else the child keeps its own.
    bool childControlWidth = true;
    /// Sets each child's height to its preferred height; else the child keeps its own.
    bool childControlHeight = false;
    /// Where a narrower child sits across the group: 0 left, 0.5 centre, 1 right.
    float childAlignment = 0.0f;

    /// The height the stack needs, and the width of its widest child, padding included.
    Vector2 PreferredSize() const;
    /// Places the children.
    void Arrange();
};

enum class FitMode { Unconstrained, PreferredSize };

/// Sizes its rectangle to what it holds: a layout group's stack, or the graphic's preferred size.
class ContentSizeFitter final : public Component {
    DESCRIBED(ContentSizeFitter, Component)

public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

/// The size a rectangle's content would like: its layout group's, else its graphic's, else its own.
Vector2 PreferredSizeOf(const RectTransform& rect);

} // namespace Platform
