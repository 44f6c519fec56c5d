#pragma once
/// The detail panel beside the disk list: the selected disk's jacket, title, lyrics and flavour text, the
/// VK icon in their place once the disk is handed over, or a placeholder for a disk not found yet. Japanese
/// and English texts differ in length, so each language has its own text layout.

#include "platform/scene/component.h"

namespace Platform {
class SceneObject;
class UiImage;
class UiText;
} // namespace Platform

namespace Quorrin {

class DiskNode;

class DiskDataView : public Platform::Component {
    DESCRIBED(DiskDataView, Platform::Component)

public:
    static constexpr int LANGUAGE_ENGLISH = 1;
    static constexpr int INV_DISK_LYRICS_PROPERTY_ID = 3;
    static constexpr int INV_DISK_FLAVOR_PROPERTY_ID = 4;

    /// English takes the long-text layout, every other language the short one.
    void LanguageViewChange();
    void SetDataView(const DiskNode& node);

    Platform::Ref<Platform::UiImage> musicImage;
    Platform::Ref<Platform::UiText> musicTitleText;
    Platform::Ref<Platform::UiText> musicLyricText_shortLang;
    Platform::Ref<Platform::UiText> musicLyricText_longLang;
    Platform::Ref<Platform::UiText> musicFlavorText_shortLang;
    Platform::Ref<Platform::UiText> musicFlavorText_longLang;
    Platform::Ref<Platform::SceneObject> havingView;
    Platform::Ref<Platform::SceneObject> shortLangTextObj;
    Platform::Ref<Platform::SceneObject> longLangTextObj;
    Platform::Ref<Platform::SceneObject> noDiskView;
    Platform::Ref<Platform::SceneObject> vkIconObj;
    Platform::Ref<Platform::SceneObject> infoObj_shortLang;
    Platform::Ref<Platform::SceneObject> infoObj_longLang;

private:
    void Fill(const DiskNode& node);

    /// The texts and block of the layout in use.
    Platform::Ref<Platform::UiText> musicLyricText;
    Platform::Ref<Platform::UiText> musicFlavorText;
    Platform::Ref<Platform::SceneObject> infoObj;
};

} // namespace Quorrin
