/*
 * Swaps the sprite on the object's image or renderer by language index, once on the first frame
 * from the saved option and then on each language change heard while enabled.
 */
#include "game/features/language_picture.h"

#include "core/event_manager.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "save/options.h"

namespace Quorrin {

void LanguagePicture::Describe(Platform::Type<LanguagePicture>& type) {
    FIELDS(type, sprites);
}
DEFINE_TYPE(LanguagePicture)

void LanguagePicture::OnEnable() {
    Tovel::EventManager::OnChangeLanguage->Subscribe(this, &LanguagePicture::Show);
}

void LanguagePicture::OnDisable() {
    Tovel::EventManager::OnChangeLanguage->Unsubscribe(this, &LanguagePicture::Show);
}

void LanguagePicture::OnFirstFrame() {
    Show(Tovel::Options::GetLanguage());
}

void LanguagePicture::Show(int language) {
    // With no drawings the authored sprite stays, and the fallback to index 0 below is sure to
    // exist.
    if (sprites.empty()) {
        return;
    }
    // Negative indices fall back too: with three drawings, both -1 and 3 show the first.
    bool known = language >= 0 && language < static_cast<int>(sprites.size());
    Platform::Sprite* drawing = sprites[known ? language : 0].Get();
    if (auto* image = GetComponent<Platform::UiImage>()) {
        image->sprite = drawing;
    } else if (auto* renderer = GetComponent<Platform::SpriteRenderer>()) {
        renderer->sprite = drawing;
    }
}

} // namespace Quorrin
