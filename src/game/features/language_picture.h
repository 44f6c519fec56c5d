#pragma once
/// A picture drawn once for each language, because words are painted into it: the image shows the drawing
/// for the player's language from its first frame, and again whenever the language changes, so that its
/// words read in the language of the text around them.

#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class Sprite;
} // namespace Platform

namespace Quorrin {

class LanguagePicture : public Platform::Component {
    DESCRIBED(LanguagePicture, Platform::Component)

public:
    /// One drawing for each language, by the language's index; a language past the list shows the first.
    std::vector<Platform::Ref<Platform::Sprite>> sprites;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;

private:
    /// Gives the object's UI image, or else its sprite renderer, the drawing for `language`; the image's
    /// colour, and so a fade under way, is left as it is.
    void Show(int language);
};

} // namespace Quorrin
