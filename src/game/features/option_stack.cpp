#include "game/features/option_stack.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;

void StackedPill::Describe(Type<StackedPill>& type) {
    FIELDS(type, pill, label, placeholder);
}

void OptionStack::Describe(Type<OptionStack>& type) {
    FIELDS(type, pills, margin);
}
DEFINE_TYPE(OptionStack)

void OptionStack::OnLateUpdate() {
    given.resize(pills.size());
    written.resize(pills.size(), Place{Vector2{0.0f}, -1.0f});
    // First the layout's places, and how far the label that needs most room outgrows its pill.
    float growth = 0.0f;
    for (size_t index = 0; index < pills.size(); ++index) {
        RectTransform* pill = pills[index].pill.Get();
        if (!pill) {
            continue;
        }
        // A place that differs from the one set here was given by the layout since: it is the new base.
        if (pill->anchoredPosition != written[index].position || pill->sizeDelta.y != written[index].height) {
            given[index] = {pill->anchoredPosition, pill->sizeDelta.y};
        }
        const UiText* label = pills[index].label.Get();
        if (pill->Owner().ActiveInHierarchy() && label && label->IsActiveAndEnabled() &&
            !label->text.empty()) {
            growth = std::max(growth, label->PreferredSize().y + 2.0f * margin - given[index].height);
        }
    }
    float shift = 0.0f;
    for (size_t index = 0; index < pills.size(); ++index) {
        RectTransform* pill = pills[index].pill.Get();
        if (!pill) {
            continue;
        }
        const Place& base = given[index];
        // The top stays where the layout put it, less what the pills above grew by.
        Place now{{base.position.x, base.position.y - shift - growth * (1.0f - pill->pivot.y)},
                  base.height + growth};
        pill->anchoredPosition = now.position;
        pill->sizeDelta.y = now.height;
        if (RectTransform* placeholder = pills[index].placeholder.Get()) {
            placeholder->anchoredPosition = now.position;
            placeholder->sizeDelta.y = now.height;
        }
        written[index] = now;
        shift += growth;
    }
}

} // namespace Quorrin
