#include "save/player_template_entry.h"

#include "platform/object/type.h"
#include "world/characters/player.h"

namespace Tovel {

void PlayerTemplateEntry::Describe(Platform::Type<PlayerTemplateEntry>& type) {
    FIELDS(type, ID, playerOb, isDefault);
}

} // namespace Tovel
