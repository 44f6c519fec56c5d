#pragma once
/// What the program shows when the game's content cannot be read: the first fault, with its file, line and
/// column, in plain words, and that the game cannot go on. A game whose content is whole never shows it.

#include "platform/scene/component.h"

#include <string>

namespace Platform {
class Runtime;
}

namespace App {

class ContentFaultScreen : public Platform::Component {
    DESCRIBED(ContentFaultScreen, Platform::Component)

public:
    /// Once content has failed to read, ends the game's scenes, so that nothing plays on under the report,
    /// and shows the first fault in their place; true once it did. The program asks after every frame
    /// until then.
    static bool ShowIfContentFailed(Platform::Runtime& runtime);

    /// The screen's words, for the person at the screen: a heading in both languages, then the fault.
    static std::string Heading();
    static std::string Advice();

    const std::string& Fault() const { return fault; }

protected:
    void OnDrawGui() override;

private:
    std::string fault;
};

} // namespace App
