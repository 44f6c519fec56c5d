#pragma once
/// Project-wide settings: players, movement, input, saving.

#include "platform/object/type.h"

namespace Tovel {

enum class ActionCommentLogging { Never, OnlyIfVisible, Always };

class SettingsManager : public Platform::Object {
    DESCRIBED(SettingsManager, Platform::Object)

public:
    // TODO(SettingsManager): the rest of the project settings.
    ActionCommentLogging actionCommentLogging = ActionCommentLogging::OnlyIfVisible;
};

} // namespace Tovel
