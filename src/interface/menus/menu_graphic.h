#pragma once
/// A picture: an authored one, the open document's, or the selected objective's.

#include "interface/cursor/cursor_icon.h"
#include "interface/menus/menu_element.h"

namespace Platform {
class RawImage;
class Sprite;
class UiImage;
} // namespace Platform

namespace Tovel {

class Char;

enum class Tovel_GraphicType : int { Normal, DialoguePortrait, DocumentTexture, ObjectiveTexture };
enum class UIImageType : int { Image, RawImage };

class MenuGraphic : public MenuElement {
    DESCRIBED(MenuGraphic, MenuElement)

public:
    MenuGraphic();
    ~MenuGraphic() override;

    Tovel_GraphicType graphicType = Tovel_GraphicType::Normal;
    /// A DialoguePortrait shows this character rather than the speaker of its line.
    Platform::Ref<Char> portraitCharacterOverride;
    /// The Normal picture, animated when its sheet has frames.
    CursorIconBase graphic;
    UIImageType uiImageType = UIImageType::Image;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    void SetSpeech(const std::shared_ptr<Speech>& speech) override;
    void ClearSpeech() override;

    /// Replaces the Normal picture.
    void SetNormalGraphicTexture(Platform::TextureAsset* texture);
    /// The picture shown now, if any.
    Platform::TextureAsset* ShownTexture() const;

private:
    Platform::Ref<Platform::UiImage> uiImage;
    Platform::Ref<Platform::RawImage> uiRawImage;
    Platform::Ref<Platform::TextureAsset> shownTexture;
    std::shared_ptr<Speech> speech;
    /// The character whose portrait a DialoguePortrait shows now.
    Platform::Ref<Char> portraitCharacter;
    /// The sprite made for the picture shown, covering the whole texture, pivot at its centre.
    std::unique_ptr<Platform::Sprite> sprite;
};

} // namespace Tovel
