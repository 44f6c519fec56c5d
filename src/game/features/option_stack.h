#pragma once
/// A column of option pills that grow with their labels. A label that wraps to more lines than its pill
/// holds makes the pill taller, downwards, and moves the pills under it down as far, so that no text runs
/// onto a border and no pill covers the next. The column's rows keep one height: every pill grows as far as
/// the one whose label needs most, so that no option reads as weightier than the others. When no label
/// needs more, each pill keeps the place and the size that its menu's layout gives it, upright or in a
/// landscape window.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class RectTransform;
class UiText;
} // namespace Platform

namespace Quorrin {

/// One pill of the column, top first.
struct StackedPill {
    static void Describe(Platform::Type<StackedPill>& type);

    Platform::Ref<Platform::RectTransform> pill;
    Platform::Ref<Platform::UiText> label;
    /// What stands in the pill's place when it is locked; it moves and grows with the pill.
    Platform::Ref<Platform::RectTransform> placeholder;
};

class OptionStack : public Platform::Component {
    DESCRIBED(OptionStack, Platform::Component)

public:
    std::vector<StackedPill> pills;
    /// The room a pill keeps above and below its text, in canvas units.
    float margin = 20.0f;

protected:
    void OnLateUpdate() override;

private:
    /// A pill's place and height, as its menu's layout last gave them or as this column last set them.
    struct Place {
        Platform::Vector2 position{0.0f};
        float height = 0.0f;
    };

    std::vector<Place> given;
    std::vector<Place> written;
};

} // namespace Quorrin
