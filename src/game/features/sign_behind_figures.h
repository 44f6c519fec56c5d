#pragma once
/// A sign painted on something in the picture, such as a plant's name plate on its pot: it reads over the
/// hour's mood as a sign does, yet anyone standing before the thing stands before the sign as well.

#include "platform/scene/component.h"

namespace Quorrin {

/// On a world canvas set as a sign. While someone's figure lies over it, it is drawn in the picture, at its
/// sorting order, which lies under the people's, so that it goes behind them, as the thing it is painted
/// on does; while nobody's does, it is drawn as a sign again, over the mood.
class SignBehindFigures : public Platform::Component {
    DESCRIBED(SignBehindFigures, Platform::Component)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    /// Whether someone's figure lies over the canvas now.
    bool Covered() const;
};

} // namespace Quorrin
