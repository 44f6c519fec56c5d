#pragma once
/// A running game for the features' tests: one scene with the full engine, the features' types, global
/// variables and disk items made on demand, and a music pack in the in-memory content folder.

#include "core/core_fixture.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/features/ui_tweens.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class AudioClipAsset;
class InputState;
class SceneObject;
class Sprite;
} // namespace Platform

namespace Tovel {
class InvItem;
}

namespace Quorrin::Testing {

/// What a disk item is made of.
struct DiskDefinition {
    int itemID = 0;
    std::string title;
    int priority = 0;
    int status = 0;
    /// Leaves out properties and the linked template to make a broken disk.
    bool withName = true;
    bool withPriority = true;
    bool withTemplate = true;
    std::string clip = "song";
};

class FeatureTest : public Tovel::Testing::CoreTest {
protected:
    FeatureTest();
    ~FeatureTest() override;

    /// A global variable in the project's definitions; call before `Start`.
    Tovel::GVar& DefineGlobal(int id, Tovel::VariableType type, int value, std::string label = {});
    /// A disk item of category 0 with its status variable "Disk<itemID>".
    Tovel::InvItem& DefineDisk(const DiskDefinition& disk);
    /// The run-time global variable.
    Tovel::GVar& Global(int id);
    /// Starts the one scene "Main", with whatever `extra` adds.
    void StartMain(Builder extra = {});
    /// Puts a pack named `name` into the content folder, with one short sound for each clip name.
    void AddMusicPack(const std::vector<std::string>& clips, const std::string& name = "musicclip");
    /// Puts the music pack in place and holds it, as the launch scene leaves it.
    void HoldMusicPack(const std::vector<std::string>& clips);
    /// The clip of that name in the held music pack.
    Platform::AudioClipAsset* MusicClip(const std::string& name);
    /// Steps frames of `seconds`.
    void StepSeconds(double seconds, double frame = 1.0 / 60.0);

    /// Makes the screens' authored templates, their pictures, animations and sounds loadable.
    void UseAuthoredScreens();
    /// A template owned by the test.
    Platform::SceneObject& Template(const std::string& name);
    /// A child with a UI rectangle, under a template or a live object.
    static Platform::SceneObject& UiChild(Platform::SceneObject& parent, const std::string& name);

    /// The device's input, set up on first use, with every button the game names taken as defined.
    Platform::InputState& Input();
    /// A finger put down, or lifted, in the middle of a phone-sized screen, over a list.
    void Press();
    void Release();

    /// How far the selected row of a scrolled list stands above the list's centre mark.
    template <class List>
    static float SelectedOffset(const List& list) {
        const auto& row =
            *list.Nodes()[list.SelectedIndex()]->template GetComponent<Platform::RectTransform>();
        return WorldPosition(row).y - WorldPosition(*list.centerPoint).y;
    }
    /// Gives a scrolled list its parts under `canvas`: a view 400 by 600, a content column 300 wide hung from
    /// the view's top, the centre mark with its fading group, and the two arrows.
    template <class List>
    static void BuildScroller(List& list, Platform::SceneObject& canvas) {
        Platform::SceneObject& view = UiChild(canvas, "View");
        view.GetComponent<Platform::RectTransform>()->sizeDelta = {400.0f, 600.0f};
        list.canvasRectTr = view.GetComponent<Platform::RectTransform>();
        Platform::SceneObject& content = UiChild(view, "Content");
        auto& contentRect = *content.GetComponent<Platform::RectTransform>();
        contentRect.anchorMin = {0.5f, 1.0f};
        contentRect.anchorMax = {0.5f, 1.0f};
        contentRect.pivot = {0.5f, 1.0f};
        contentRect.sizeDelta = {300.0f, 2000.0f};
        list.listContentTr = &content.GetTransform();
        list.listContentRectTr = &contentRect;
        list.contentLayoutGroup = &content.AddComponent<Platform::VerticalLayoutGroup>();
        list.centerPoint = UiChild(view, "Centre").GetComponent<Platform::RectTransform>();
        list.centerPointCanvasGroup =
            &list.centerPoint->Owner().template AddComponent<Platform::CanvasGroup>();
        list.upArrowImage = &UiChild(canvas, "Up").AddComponent<Platform::UiImage>();
        list.downArrowImage = &UiChild(canvas, "Down").AddComponent<Platform::UiImage>();
    }
    /// Drags a list's content so that its selected row sits `offset` above the centre mark.
    template <class List>
    static void PlaceSelected(const List& list, float offset) {
        MoveWorldY(*list.listContentRectTr, offset - SelectedOffset(list));
    }

private:
    std::vector<std::unique_ptr<Platform::SceneObject>> templates;
    std::vector<std::unique_ptr<Platform::Sprite>> jackets;
    int nextVariableID = 100;
};

/// Copies content folders or files, by their paths in the content folder, from the source tree into the
/// fixture's files.
void CopyContent(::Testing::RuntimeFixture& fixture, const std::vector<std::string>& paths);
/// Every type that the game's content files may name.
void RegisterContentTypes();

/// A short mono WAV file: a tone of `frames` sample frames at 8 kHz.
std::string ToneWav(int frames);

} // namespace Quorrin::Testing
