#include "data/runtime_documents.h"

namespace Tovel {

void RuntimeDocuments::Describe(Platform::Type<RuntimeDocuments>& type) {
    // TODO(RuntimeDocuments): describe the stored fields.
}
DEFINE_TYPE(RuntimeDocuments)

void RuntimeDocuments::OnInitPersistentEngine() {
    // TODO(RuntimeDocuments): engine-start initialisation.
}

void RuntimeDocuments::ClearCollection() {
    // TODO(RuntimeDocuments): empty the document collection.
}

void RuntimeDocuments::AssignPlayerDocuments(const PlayerData& record) {
    // TODO(RuntimeDocuments): the player's documents from the record.
    (void)record;
}

} // namespace Tovel
