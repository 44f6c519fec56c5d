#include "data/runtime_documents.h"

namespace Tovel {

void RuntimeDocuments::Describe(Platform::Type<RuntimeDocuments>& type) {
    // TODO(RuntimeDocuments): describe the stored fields.
}
DEFINE_TYPE(RuntimeDocuments)

void RuntimeDocuments::OnInitPersistentEngine() {
    // TODO(RuntimeDocuments): engine-start initialisation.
}

} // namespace Tovel
