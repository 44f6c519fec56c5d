/*
 * Shows one disk's details by switching blocks on and off according to the row's status, then
 * writing the texts into the layout of the current language. LanguageViewChange has to run before
 * SetDataView: it sets the lyric, flavour and info references that the rest works through, and
 * while these are empty their steps are skipped without a message. DiskList keeps that order by
 * calling it just before it makes its first selection.
 */
#include "game/features/disk_data_view.h"

#include "data/inventory/inv_item.h"
#include "game/features/disk_data.h"
#include "game/features/disk_node.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_text.h"
#include "save/options.h"

namespace Quorrin {

using namespace Platform;
using Status = DiskNode::DiskStatus;

void DiskDataView::Describe(Type<DiskDataView>& type) {
    FIELDS(type, musicImage, musicTitleText, musicLyricText_shortLang, musicLyricText_longLang,
           musicFlavorText_shortLang, musicFlavorText_longLang, havingView, shortLangTextObj, longLangTextObj,
           noDiskView, vkIconObj, infoObj_shortLang, infoObj_longLang);
}
DEFINE_TYPE(DiskDataView)

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

/// A property's text in `language`; a disk without the property shows nothing there.
std::string PropertyText(const Tovel::InvItem* item, int propertyID, int language) {
    Tovel::InvVar* property = item ? item->GetProperty(propertyID) : nullptr;
    return property ? property->GetDisplayValue(language, 1) : std::string();
}

} // namespace

void DiskDataView::LanguageViewChange() {
    bool english = Tovel::Options::GetLanguage() == LANGUAGE_ENGLISH;
    SetActive(longLangTextObj, english);
    SetActive(shortLangTextObj, !english);
    // Only the references move here. Texts already written stay in the old layout until the next
    // SetDataView fills the new one.
    musicLyricText = english ? musicLyricText_longLang : musicLyricText_shortLang;
    musicFlavorText = english ? musicFlavorText_longLang : musicFlavorText_shortLang;
    infoObj = english ? infoObj_longLang : infoObj_shortLang;
}

void DiskDataView::SetDataView(const DiskNode& node) {
    switch (node.DiskPossessionStatus()) {
    case Status::NotInPossession:
        SetActive(havingView, false);
        SetActive(noDiskView, true);
        SetActive(infoObj, false);
        // Fill is left out because a disk not found yet may have no DiskData, so the texts and the
        // jacket keep the previous disk's content.
        return;
    case Status::InPossession:
        SetActive(havingView, true);
        SetActive(noDiskView, false);
        SetActive(infoObj, true);
        SetActive(vkIconObj, false);
        Fill(node);
        return;
    case Status::Transferred:
        SetActive(havingView, true);
        SetActive(noDiskView, false);
        SetActive(infoObj, false);
        SetActive(vkIconObj, true);
        // Fill writes the lyrics and flavour text here too, although the info block is switched
        // off.
        Fill(node);
        return;
    }
    // Any other value leaves the panel as it was.
}

void DiskDataView::Fill(const DiskNode& node) {
    int language = Tovel::Options::GetLanguage();
    Tovel::InvItem* item = node.TargetItem();
    if (musicImage && node.TargetDiskData()) {
        musicImage->sprite = node.TargetDiskData()->MusicImage();
    }
    // Without an item the title keeps its old text, and the jacket likewise stays without
    // DiskData. Lyrics and flavour differ: a missing property empties them, so they never show
    // another disk's words.
    if (musicTitleText && item) {
        musicTitleText->SetText(item->GetLabel(language));
    }
    if (musicLyricText) {
        musicLyricText->SetText(PropertyText(item, INV_DISK_LYRICS_PROPERTY_ID, language));
    }
    if (musicFlavorText) {
        musicFlavorText->SetText(PropertyText(item, INV_DISK_FLAVOR_PROPERTY_ID, language));
    }
}

} // namespace Quorrin
