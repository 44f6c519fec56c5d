// A menu written as content: canvases, rectangles and controls by name, with an authored click list.

#include "platform/assets/resources.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_types.h"

#include "ui_fixture.h"

using namespace Platform;

namespace {

/// What the authored click list calls.
class Title : public Component {
    DESCRIBED(Title, Component)

public:
    void StartGame() { ++starts; }
    void ChooseChapter(int chapter) { chosen = chapter; }

    int starts = 0;
    int chosen = 0;
};

void Title::Describe(Type<Title>& type) {
    // The scene's click list refers to these methods by name as text, so the names listed here and
    // those in the YAML have to agree.
    METHODS(type, StartGame, ChooseChapter);
}
DEFINE_TYPE(Title)

class UiContent : public Testing::UiTest {};

TEST_F(UiContent, AMenuWrittenAsContentLoadsAndClicksByName) {
    // Registration comes before the scene loads, because the YAML names its components by type:
    // the UI types and this test's own Title.
    RegisterUiTypes(TypeRegistry::Global());
    TypeRegistry::Global().Add<Title>();
    fixture.files.WriteAtomic("content/scenes/title.yaml", R"(
- name: Title
  Title: {}
- name: EventSystem
  EventSystem: {pixelDragThreshold: 12}
- name: Menu
  RectTransform: {}
  Canvas: {sortingOrder: 3}
  CanvasScaler: {uiScaleMode: ScaleWithScreenSize, referenceResolution: [200, 400], screenMatchMode: Expand}
  children:
    - name: Start
      RectTransform: {anchorMin: [0, 0], anchorMax: [1, 0], pivot: [0.5, 0], sizeDelta: [-20, 40],
                      anchoredPosition: [0, 10]}
      UiImage: {color: [0.2, 0.4, 0.8, 1]}
      Button:
        onClick:
          calls:
            - {target: Title, method: StartGame}
            - {target: Title, method: ChooseChapter, argument: Int, intArgument: 2}
)");
    // The path leaves out the content folder and the .yaml ending: scenes/title stands for the
    // content/scenes/title.yaml written above.
    fixture.files.WriteAtomic("content/build.yaml", "- {index: 0, name: Title, path: scenes/title}\n");
    ASSERT_TRUE(InstallContent(fixture.runtime()));
    ASSERT_TRUE(fixture.runtime().Scenes().LoadScene("Title"));
    fixture.Step();

    auto* title = fixture.runtime().FindComponent<Title>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(EventSystem::Current()->pixelDragThreshold, 12);
    // At twice the reference size the button spans 20..380 across and 20..100 up.
    Tap({30, 30});
    // The anchors span the 200-unit width and sizeDelta takes 20 off, so the button covers 10..190
    // by 10..50 units, doubled on screen.
    EXPECT_EQ(title->starts, 1);
    EXPECT_EQ(title->chosen, 2);
    // Ten pixels across is left of the button's edge at 20, so the counter must stay at 1.
    Tap({10, 30});
    EXPECT_EQ(title->starts, 1);
}

} // namespace
