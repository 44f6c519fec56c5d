#include "data/local_variables.h"

namespace Tovel {

void LocalVariables::Describe(Platform::Type<LocalVariables>& type) {
    // TODO(LocalVariables): describe the stored fields.
}
DEFINE_TYPE(LocalVariables)

void LocalVariables::OnInitGameEngine() {
    // TODO(LocalVariables): scene start-up.
}

} // namespace Tovel
