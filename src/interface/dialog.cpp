#include "interface/dialog.h"

namespace Tovel {

void Dialog::Describe(Platform::Type<Dialog>& type) {
    // TODO(Dialog): describe the stored fields.
}
DEFINE_TYPE(Dialog)

} // namespace Tovel
