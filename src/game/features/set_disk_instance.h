#pragma once
/// The disk-set screen: while a conversation about a disk just set into a player shows its options, the
/// disk's jacket and the disk itself slide in beside them and the song fades in over the silenced
/// background music. When the menu lets it go, the picture fades, the song fades out slowly, the music
/// returns and the disk item is put away. It shows the item selected when it is enabled.

#include "game/features/conversation_event.h"

#include <string>

namespace Platform {
class CanvasGroup;
class UiImage;
} // namespace Platform

namespace Quorrin {

class GetDiskSoundPlayer;

class SetDiskInstance : public ConversationEvent {
    DESCRIBED(SetDiskInstance, ConversationEvent)

public:
    /// Takes the jacket, the disk's picture and the clip from the selected disk; without one the template's
    /// pictures stay and the add-on is silent.
    void Init();
    /// Fades the song in over a second once it is loaded.
    void PlayMusic();

    Platform::Ref<Platform::CanvasGroup> group;
    Platform::Ref<Platform::UiImage> diskImage;
    Platform::Ref<Platform::UiImage> jacketImage;
    Platform::Ref<GetDiskSoundPlayer> soundPlayer;
    /// How far across from where each rests the jacket and the disk slide in from, in the canvas's units.
    /// Each comes from the side of the window it rests on, whatever the sign: in a landscape window both
    /// may stand on one side of the picture.
    float jacketSlide = -440.0f;
    float diskSlide = 350.0f;

protected:
    void OnEnable() override;
    Platform::Task<> OnRemove() override;

private:
    Platform::Task<> CanvasControll();

    std::string musicClipName;
};

} // namespace Quorrin
