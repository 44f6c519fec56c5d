#include "interface/conversation.h"

namespace Tovel {

void Conversation::Describe(Platform::Type<Conversation>& type) {}
DEFINE_TYPE(Conversation)

} // namespace Tovel
