#include "game/features/speaker_tab.h"

#include "platform/ui/graphic.h"
#include "platform/ui/ui_text.h"

namespace Quorrin {

void SpeakerTab::Describe(Platform::Type<SpeakerTab>& type) {
    FIELDS(type, speaker, tab);
}
DEFINE_TYPE(SpeakerTab)

void SpeakerTab::OnLateUpdate() {
    if (!speaker || !tab) {
        return;
    }
    bool named = !speaker->text.empty();
    if (tab->Enabled() != named) {
        tab->SetEnabled(named);
    }
}

} // namespace Quorrin
