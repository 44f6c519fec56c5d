/*
 * Shows one picture, taken from an authored texture, a portrait, the active document or the
 * selected objective. PreDisplay makes the choice and stores it in shownTexture and
 * portraitCharacter; Display draws a framework menu from those two, so it relies on PreDisplay
 * having run. On a canvas menu LoadCanvasUI first links an image control, and PreDisplay hands the
 * picture to it. The speech set by SetSpeech matters only for portraits.
 */
#include "interface/menus/menu_graphic.h"

#include "core/kick_starter.h"
#include "data/documents/document.h"
#include "data/objectives/objective.h"
#include "data/runtime_documents.h"
#include "data/runtime_objectives.h"
#include "interface/menus/menu.h"
#include "interface/speech/speech.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "world/characters/char.h"

namespace Tovel {

void MenuGraphic::Describe(Platform::Type<MenuGraphic>& type) {
    FIELDS(type, graphicType, portraitCharacterOverride, graphic, uiImageType);
}
DEFINE_TYPE(MenuGraphic)

MenuGraphic::MenuGraphic() {
    title = "Graphic";
    isClickable = false;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

// Defaulted here because the header only forward-declares Sprite, and unique_ptr needs the
// complete type to delete it.
MenuGraphic::~MenuGraphic() = default;

// The copy starts with no canvas link, speech or shown picture; LoadCanvasUI, SetSpeech and
// PreDisplay supply its own.
std::unique_ptr<MenuElement> MenuGraphic::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuGraphic>();
    copy->CopyFrom(*this);
    copy->graphicType = graphicType;
    copy->graphic = graphic;
    copy->uiImageType = uiImageType;
    return copy;
}

void MenuGraphic::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)addEventListeners;
    // Both links are dropped first, so at most one is set afterwards and PreDisplay does not go on
    // driving a control from an earlier canvas or image type.
    uiImage = nullptr;
    uiRawImage = nullptr;
    if (uiImageType == UIImageType::Image) {
        uiImage = LinkUIElement<Platform::UiImage>(canvas);
    } else {
        uiRawImage = LinkUIElement<Platform::RawImage>(canvas);
    }
}

void MenuGraphic::SetNormalGraphicTexture(Platform::TextureAsset* texture) {
    graphic.texture = texture;
    graphic.Reset();
}

void MenuGraphic::SetSpeech(const std::shared_ptr<Speech>& line) {
    speech = line;
}

void MenuGraphic::ClearSpeech() {
    speech = nullptr;
}

Platform::TextureAsset* MenuGraphic::ShownTexture() const {
    return shownTexture.Get();
}

void MenuGraphic::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)isActive;
    Platform::TextureAsset* texture = nullptr;
    switch (graphicType) {
    case Tovel_GraphicType::Normal:
        texture = graphic.texture.Get();
        break;
    case Tovel_GraphicType::DocumentTexture: {
        RuntimeDocuments* documents = KickStarter::runtimeDocuments();
        Document* document = documents ? documents->ActiveDocument() : nullptr;
        // The cast gives null for any other kind of texture, and the element then has no picture,
        // just as with no active document.
        texture =
            document ? dynamic_cast<Platform::TextureAsset*>(document->GetTexture(languageNumber)) : nullptr;
        break;
    }
    case Tovel_GraphicType::DialoguePortrait:
        // The override wins over the speaker of the current line; with neither there is no
        // portrait. The character is kept because Display needs its talking and lip-sync state.
        portraitCharacter = portraitCharacterOverride ? portraitCharacterOverride.Get()
                            : speech                  ? speech->speaker()
                                                      : nullptr;
        texture = portraitCharacter ? portraitCharacter->GetPortrait().texture.Get() : nullptr;
        break;
    case Tovel_GraphicType::ObjectiveTexture: {
        RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
        ObjectiveInstance* selected = objectives ? objectives->SelectedObjective() : nullptr;
        Objective* objective = selected ? selected->GetObjective() : nullptr;
        texture = objective ? dynamic_cast<Platform::TextureAsset*>(objective->texture.Get()) : nullptr;
        break;
    }
    }
    // The sprite is rebuilt only when the picture changes, so frames in between allocate nothing.
    // A change to no texture leaves it null.
    if (texture != shownTexture.Get()) {
        shownTexture = texture;
        sprite.reset();
        if (texture) {
            sprite = std::make_unique<Platform::Sprite>();
            sprite->texture = texture;
            sprite->pivot = {0.5f, 0.5f};
        }
    }
    if (Platform::UiImage* image = uiImage.Get()) {
        // The element keeps ownership of the sprite. This has to follow the rebuild above, or the
        // control would be left with the sprite just destroyed.
        image->sprite = sprite.get();
        image->Owner().SetActive(IsVisible());
    }
    if (Platform::RawImage* image = uiRawImage.Get()) {
        image->texture = texture;
        image->Owner().SetActive(IsVisible());
    }
}

void MenuGraphic::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::TextureAsset* texture = shownTexture.Get();
    if (!texture) {
        return;
    }
    Platform::Rect area = ZoomRect(relativeRect, zoom);
    if (graphicType == Tovel_GraphicType::Normal && graphic.isAnimated) {
        TextureRect frame = graphic.GetAnimatedRect();
        Platform::Gui::DrawTextureWithCoords(area, *texture, {frame.x, frame.y, frame.width, frame.height});
        return;
    }
    // PreDisplay refreshes portraitCharacter only in its portrait case, so it can be left over
    // from before a change of graphicType; the type is therefore tested too.
    Char* speaker = portraitCharacter.Get();
    if (graphicType == Tovel_GraphicType::DialoguePortrait && speaker && speaker->GetPortrait().isAnimated) {
        // The mouth follows the lip sync; otherwise the portrait plays while its character talks and
        // rests on its first frame.
        CursorIconBase& portrait = speaker->GetPortrait();
        TextureRect frame = speaker->IsLipSyncing() ? portrait.GetAnimatedRect(speaker->GetLipSyncFrame())
                            : speaker->isTalking()  ? portrait.GetAnimatedRect()
                                                    : portrait.GetAnimatedRect(0);
        Platform::Gui::DrawTextureWithCoords(area, *texture, {frame.x, frame.y, frame.width, frame.height});
        return;
    }
    Platform::Gui::DrawTexture(area, *texture, Platform::ImageScaling::ScaleToFit);
}

void MenuGraphic::RecalculateSize(MenuSource source) {
    graphic.Reset();
    MenuElement::RecalculateSize(source);
}

bool MenuGraphic::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiImage.Get(), object) || Refers(uiRawImage.Get(), object) || LinksID(id);
}

} // namespace Tovel
