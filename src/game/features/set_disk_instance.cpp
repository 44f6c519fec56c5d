#include "game/features/set_disk_instance.h"

#include "core/kick_starter.h"
#include "data/runtime_inventory.h"
#include "game/features/disk_data.h"
#include "game/features/get_disk.h"
#include "game/features/screen_music.h"
#include "game/features/ui_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

#include <cmath>
#include <utility>

namespace Quorrin {

using namespace Platform;

void SetDiskInstance::Describe(Type<SetDiskInstance>& type) {
    FIELDS(type, group, diskImage, jacketImage, soundPlayer, jacketSlide, diskSlide);
    METHODS(type, PlayMusic);
}
DEFINE_TYPE(SetDiskInstance)

void SetDiskInstance::OnEnable() {
    Init();
    StartTask(CanvasControll());
    SilenceBackgroundMusic(0.5f);
}

void SetDiskInstance::Init() {
    Tovel::RuntimeInventory* inventory = Tovel::KickStarter::runtimeInventory();
    DiskData* disk = DiskData::Of(inventory ? inventory->SelectedItem() : nullptr);
    if (!disk) {
        return;
    }
    if (jacketImage) {
        disk->ShowJacket(*jacketImage);
    }
    if (diskImage) {
        disk->ShowDisk(*diskImage);
    }
    musicClipName = disk->MusicClipName();
}

Task<> SetDiskInstance::CanvasControll() {
    // Each comes to rest where the layout put it, from its slide's length away towards the window's edge
    // on its side; one resting in the middle comes from the side its slide gives.
    for (auto [image, slide] :
         {std::pair{jacketImage.Get(), jacketSlide}, std::pair{diskImage.Get(), diskSlide}}) {
        if (RectTransform* rect = image ? image->GetRectTransform() : nullptr) {
            float rest = rect->anchoredPosition.x;
            float away = rest != 0.0f ? std::copysign(slide, rest) : slide;
            rect->anchoredPosition.x = rest + away;
            TweenAnchoredX(*rect, rest, 1.0f).SetEase(Ease::OutSine);
        }
    }
    Removable();
    if (musicClipName.empty() || !soundPlayer) {
        co_return;
    }
    // The slides run on while the clip loads; a removal during the load calls the song off, and so does
    // one asked for just before the clip arrived, once it takes effect.
    if (!co_await soundPlayer->LoadMusic(musicClipName)) {
        co_return;
    }
    if (RemovalPending()) {
        Ref<SetDiskInstance> self(this);
        co_await WaitUntil([self] { return !self || !self->RemovalPending(); });
        if (!self) {
            co_return;
        }
    }
    if (!IsClosing()) {
        PlayMusic();
    }
}

void SetDiskInstance::PlayMusic() {
    if (soundPlayer && !musicClipName.empty()) {
        soundPlayer->PlaySoundWidthFadeIn(musicClipName, 1.0f);
    }
}

Task<> SetDiskInstance::OnRemove() {
    if (group) {
        TweenAlpha(*group, 0.0f, 0.5f).SetEase(Ease::OutSine);
    }
    if (soundPlayer) {
        soundPlayer->StopSound(2.0f);
    }
    RestoreBackgroundMusic(2.0f);
    SetSkipSpeechByTaps(true);
    if (Tovel::RuntimeInventory* inventory = Tovel::KickStarter::runtimeInventory()) {
        inventory->SelectItem(nullptr, Tovel::SelectItemMode::Use);
    }
    Ref<SetDiskInstance> self(this);
    co_await Delay(2000);
    if (self) {
        Owner().Destroy();
    }
}

} // namespace Quorrin
