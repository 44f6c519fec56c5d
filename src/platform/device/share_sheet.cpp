/*
 * Shares through the clipboard and the file opener on a desktop, while the fake records each
 * request and returns a preset outcome.
 */
#include "platform/device/share_sheet.h"

#include "platform/base/log.h"
#include "platform/device/url_opener.h"

#include <SDL.h>

namespace Platform {

ShareOutcome DesktopShareSheet::Share(std::string_view text, std::string_view picturePath, std::string_view) {
    // SDL needs a terminated string, which a view does not promise.
    std::string copy(text);
    // A clipboard failure is only logged, and the picture is still opened.
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning("Cannot put the shared text on the clipboard: {}", SDL_GetError());
    }
    if (!picturePath.empty()) {
        opener.OpenFile(picturePath);
    }
    return ShareOutcome::Kept;
}

ShareOutcome FakeShareSheet::Share(std::string_view text, std::string_view picturePath,
                                   std::string_view subject) {
    shared.push_back({std::string(text), std::string(picturePath), std::string(subject)});
    return outcome;
}

} // namespace Platform
