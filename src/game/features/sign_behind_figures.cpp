/*
 * Sets the canvas's `sign` flag each late update, on when no character's figure overlaps this
 * rectangle and off when one does. The answer is worked out afresh each time, so no state is kept
 * between frames.
 */
#include "game/features/sign_behind_figures.h"

#include "game/features/marker_placement.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "world/characters/char.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

void SignBehindFigures::Describe(Type<SignBehindFigures>& type) {}
DEFINE_TYPE(SignBehindFigures)

void SignBehindFigures::OnEnable() {
    OnLateUpdate();
}

void SignBehindFigures::OnDisable() {
    if (auto* canvas = GetComponent<Canvas>()) {
        // Leaves the flag on, so that a sign disabled while covered does not keep the covered
        // setting.
        canvas->sign = true;
    }
}

void SignBehindFigures::OnLateUpdate() {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->sign = !Covered();
    }
}

bool SignBehindFigures::Covered() const {
    auto* rect = GetComponent<RectTransform>();
    Tovel::StateHandler* state = KickStarter::stateHandler();
    if (!rect || !state) {
        return false;
    }
    std::array<Vector3, 4> corners = rect->WorldCorners();
    // Taking the minimum and maximum of two corners keeps the rectangle upright even if the
    // transform is mirrored.
    Rect plate = Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                              std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
    bool covered = false;
    state->Characters().ForEach([&](Tovel::Char& character) {
        // `ForEach` goes on after a hit, so this test spares the remaining characters the work and
        // keeps a later miss from undoing the result. A character without a figure covers nothing.
        if (!covered) {
            std::optional<Rect> figure = FigureOf(character);
            covered = figure && figure->Overlaps(plate);
        }
    });
    return covered;
}

} // namespace Quorrin
