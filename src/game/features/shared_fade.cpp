/*
 * Looks both sprites up once, on the first frame, then copies the parent's alpha in each late
 * update, leaving red, green and blue alone.
 */
#include "game/features/shared_fade.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Quorrin {

using namespace Platform;

void SharedFade::Describe(Type<SharedFade>&) {}
DEFINE_TYPE(SharedFade)

void SharedFade::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
    if (Transform* parent = GetTransform().Parent()) {
        parentRend = parent->Owner().GetComponent<SpriteRenderer>();
    }
    // Copies at once, so the first frame does not wait for its late update.
    OnLateUpdate();
}

void SharedFade::OnLateUpdate() {
    if (rend && parentRend) {
        rend->color.a = parentRend->color.a;
    }
}

} // namespace Quorrin
