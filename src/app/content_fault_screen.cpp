/*
 * Replaces the running game with one full-screen report once a content fault is recorded. The
 * static entry point looks for the first fault, clears the scenes and hands the text to a new
 * component. That component then draws a backdrop, heading, fault and advice in its GUI callback,
 * stacked from top to bottom.
 */
#include "app/content_fault_screen.h"

#include "platform/base/log.h"
#include "platform/gui/gui.h"
#include "platform/render/render_service.h"
#include "platform/scene/content_faults.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace App {

void ContentFaultScreen::Describe(Platform::Type<ContentFaultScreen>&) {}
DEFINE_TYPE(ContentFaultScreen)

bool ContentFaultScreen::ShowIfContentFailed(Platform::Runtime& runtime) {
    // Nothing here remembers an earlier call: while a fault is recorded, each call clears the
    // scenes and builds the screen again, so the caller must stop after the first true.
    std::optional<std::string> fault = Platform::ContentFaults::First();
    if (!fault) {
        return false;
    }
    Platform::Log::Error("The game cannot go on, as its content cannot be read: {}", *fault);
    runtime.Scenes().DestroyAll();
    // Created after the teardown, so that the teardown cannot take the report with it.
    Platform::SceneObject& object =
        Platform::SceneObject::Create("ContentFault", &runtime.Scenes().PersistentScene());
    // The text is moved out here, so the log line has to come earlier.
    object.AddComponent<ContentFaultScreen>().fault = std::move(*fault);
    return true;
}

std::string ContentFaultScreen::Heading() {
    return "ゲームのデータが読めません。\nThe game's content cannot be read.";
}

std::string ContentFaultScreen::Advice() {
    return "The game cannot go on. Mend the place named above and start the game again.\n"
           "このままでは続けられません。上の場所を直してから、もう一度起動してください。";
}

void ContentFaultScreen::OnDrawGui() {
    Platform::Vector2Int size = Platform::RenderService::Get().ScreenSize();
    float width = static_cast<float>(size.x);
    float height = static_cast<float>(size.y);
    Platform::Gui::DrawRect({0, 0, width, height}, {0.08f, 0.08f, 0.1f, 1.0f});
    // Sizes follow the screen's width, so that a phone's narrow window and a desktop's both read well.
    int fontSize = std::clamp(static_cast<int>(width / 30.0f), 14, 28);
    // A width of 540 gives font size 18, margin 27 and inner width 486; the heading is then 24
    // high in a box of 84.
    float margin = std::max(16.0f, width * 0.05f);
    float inner = width - 2.0f * margin;
    Platform::GuiStyle style;
    style.wrap = true;
    // Markup characters in the fault's text are shown as written.
    style.richText = false;
    style.fontSize = fontSize + fontSize / 3;
    style.textColor = {1.0f, 0.82f, 0.45f, 1.0f};
    float top = margin * 2.0f;
    float headingHeight = static_cast<float>(style.fontSize) * 3.5f;
    Platform::Gui::Label({margin, top, inner, headingHeight}, Heading(), style);
    top += headingHeight;
    style.fontSize = fontSize;
    style.textColor = Platform::Color::White();
    // Room for a fault of six lines, the longest a file, a place and a list of near names take.
    float faultHeight = static_cast<float>(fontSize) * 1.5f * 6.0f;
    Platform::Gui::Label({margin, top, inner, faultHeight}, fault, style);
    top += faultHeight;
    style.textColor = {0.75f, 0.75f, 0.78f, 1.0f};
    Platform::Gui::Label({margin, top, inner, height - top - margin}, Advice(), style);
}

} // namespace App
