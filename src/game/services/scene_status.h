#pragma once
/// A scene's disk conditions: each ties a time slot or a radio channel to the status a disk must have.
/// The in-game status view finds it through scene attribute 0 and asks whether a condition is met now.

#include "platform/scene/component.h"

#include <vector>

namespace Quorrin {

class SceneStatus : public Platform::Component {
    DESCRIBED(SceneStatus, Platform::Component)

public:
    static constexpr int SCENE_ATTRIBUTE_STATUS = 0;
    static constexpr int VARIABLE_ID_RADIO = 1;
    static constexpr int VARIABLE_ID_TIME = 35;

    struct TimeDiskCondition {
        static void Describe(Platform::Type<TimeDiskCondition>& type);
        int timeValue = 0;
        /// A global integer variable, normally a disk's status variable.
        int targetDiskVarId = 0;
        /// The `DiskNode::DiskStatus` it must hold.
        int targetDiskStatus = 0;
    };
    struct RadioDiskCondition {
        static void Describe(Platform::Type<RadioDiskCondition>& type);
        int radioValue = 0;
        int targetDiskVarId = 0;
        int targetDiskStatus = 0;
    };

    /// True when an entry names the current time slot and its disk variable holds its status.
    bool GetIsTimeConditionMatched() const;
    /// The same over the radio channel.
    bool GetIsRadioConditionMatched() const;

    std::vector<TimeDiskCondition> timeConditions;
    std::vector<RadioDiskCondition> radioConditions;
};

} // namespace Quorrin
