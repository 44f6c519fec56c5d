#include "game/features/disk_node.h"

namespace Quorrin {

void DiskNode::Describe(Platform::Type<DiskNode>&) {}
DEFINE_TYPE(DiskNode)

} // namespace Quorrin
