#pragma once
/// A sprite that fades with the sprite it belongs to: each frame it takes the opacity of the sprite on its
/// parent, so that a part laid over another picture, such as a star on the result's stamp lit for a song
/// sent, comes in with that song's disk and never shows before it.

#include "platform/scene/component.h"

namespace Platform {
class SpriteRenderer;
}

namespace Quorrin {

class SharedFade : public Platform::Component {
    DESCRIBED(SharedFade, Platform::Component)

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    Platform::Ref<Platform::SpriteRenderer> rend;
    Platform::Ref<Platform::SpriteRenderer> parentRend;
};

} // namespace Quorrin
