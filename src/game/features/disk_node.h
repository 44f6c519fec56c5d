#pragma once
/// One row of the disk list. It also names the values kept in each disk's status variable, which the disk
/// screens, the result screen and the scene conditions read.

#include "platform/scene/component.h"

namespace Quorrin {

class DiskNode : public Platform::Component {
    DESCRIBED(DiskNode, Platform::Component)

public:
    /// The integer value of a disk's status variable.
    enum class DiskStatus : int { NotInPossession = 0, InPossession = 1, Transferred = 2 };
};

} // namespace Quorrin
