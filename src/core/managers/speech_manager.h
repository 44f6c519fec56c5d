#pragma once
/// Speech settings, languages and the authored lines.

#include "platform/object/type.h"

namespace Tovel {

class SpeechManager : public Platform::Object {
    DESCRIBED(SpeechManager, Platform::Object)

public:
};

} // namespace Tovel
