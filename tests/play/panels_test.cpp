// The disk bag, the memos and the disk-obtained screen, with every disk and memo found, on a phone held
// upright, on a wider one and in a landscape window, in both languages: each part stands inside the frame
// it belongs to, each text inside its box, and a list at rest shows whole rows.

#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/image_view_canvas.h"
#include "game/features/landscape_layout.h"
#include "game/features/memo_views.h"
#include "game/flow/debugging/debug_menu_manager.h"
#include "game/flow/flow_helpers.h"
#include "game/services/save_notice.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/assets/resources.h"
#include "platform/render/render_assets.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Testing::Apart;
using Testing::BoxOf;
using Testing::Game;
using Testing::ScreenBox;

struct Way {
    const char* language;
    Platform::Vector2Int size;
};

const Way EveryWay[] = {{"en", {540, 1170}}, {"ja", {540, 1170}}, {"en", {720, 1280}},
                        {"ja", {720, 1280}}, {"en", {1170, 540}}, {"ja", {1170, 540}}};

std::string Text(const ScreenBox& box) {
    return testing::PrintToString(std::vector<float>{box.left, box.right, box.bottom, box.top});
}

/// `inner` lies inside `outer`, at least `margin` pixels in from its sides.
void ExpectInside(const ScreenBox& inner, const ScreenBox& outer, const std::string& what,
                  float margin = 0.0f) {
    EXPECT_GE(inner.left, outer.left + margin) << what << " " << Text(inner) << " in " << Text(outer);
    EXPECT_LE(inner.right, outer.right - margin) << what << " " << Text(inner) << " in " << Text(outer);
    EXPECT_GE(inner.bottom, outer.bottom) << what << " " << Text(inner) << " in " << Text(outer);
    EXPECT_LE(inner.top, outer.top) << what << " " << Text(inner) << " in " << Text(outer);
}

/// The object at `path` under `root`, or null when it is missing or hidden.
Platform::SceneObject* Shown(Platform::SceneObject& root, const std::string& path) {
    Platform::SceneObject* object = &root;
    for (size_t at = 0; object && at != std::string::npos;) {
        size_t next = path.find('/', at);
        object = object->FindChild(path.substr(at, next == std::string::npos ? next : next - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

/// Whether the scroll arrow at `path` shows: it says that more rows follow that way.
bool ArrowShows(Platform::SceneObject& root, const std::string& path) {
    Platform::SceneObject* arrow = Shown(root, path);
    auto* image = arrow ? arrow->GetComponent<Platform::UiImage>() : nullptr;
    return image && image->Enabled();
}

ScreenBox BoxAt(Platform::SceneObject& root, const std::string& path) {
    Platform::SceneObject* object = Shown(root, path);
    EXPECT_NE(object, nullptr) << path;
    return object ? BoxOf(*object->GetComponent<Platform::RectTransform>()) : ScreenBox{0, 0, 0, 0};
}

/// Where a text's words are drawn: its box, grown to the lines it lays out when they need more room, as
/// its alignment grows it.
ScreenBox WordsOf(const Platform::UiText& text) {
    ScreenBox box = BoxOf(*text.GetRectTransform());
    Platform::Rect rect = text.GetRectTransform()->GetRect();
    float scale = rect.height > 0.0f ? (box.top - box.bottom) / rect.height : 1.0f;
    Platform::Vector2 words = text.PreferredSize() * scale;
    float spare = (box.top - box.bottom) - words.y;
    if (spare < 0.0f) {
        int row = static_cast<int>(text.alignment) / 3;
        float above = row == 0 ? 0.0f : row == 1 ? spare * 0.5f : spare;
        box.top -= above;
        box.bottom += spare - above;
    }
    float wide = (box.right - box.left) - words.x;
    if (wide < 0.0f) {
        int column = static_cast<int>(text.alignment) % 3;
        float before = column == 0 ? 0.0f : column == 1 ? wide * 0.5f : wide;
        box.left += before;
        box.right -= wide - before;
    }
    return box;
}

/// A control a finger can hit: at least 44 pixels each way.
void ExpectFingerSized(const ScreenBox& control, const std::string& what) {
    EXPECT_GE(control.right - control.left, 44.0f) << what << " " << Text(control);
    EXPECT_GE(control.top - control.bottom, 44.0f) << what << " " << Text(control);
}

/// A panel's ground hides the place behind it: where it shows, at `spots` given as shares of `box` from its
/// bottom left, the screen stays as it was when the Terminal's painting behind it goes.
void ExpectOpaqueGround(Game& game, const ScreenBox& box, std::initializer_list<Platform::Vector2> spots,
                        const std::string& what) {
    auto pixels = [&] {
        Platform::Image screen = Platform::ScreenCapture::Capture();
        std::vector<Platform::Color> found;
        for (Platform::Vector2 spot : spots) {
            found.push_back(screen.GetPixel(static_cast<int>(box.left + (box.right - box.left) * spot.x),
                                            static_cast<int>(box.bottom + (box.top - box.bottom) * spot.y)));
        }
        return found;
    };
    std::vector<Platform::Color> shown = pixels();
    std::vector<Platform::SceneObject*> hidden;
    for (const char* layer : {"Sky0", "Sky1", "Sky2", "Sky3", "Back", "Mid", "Front"}) {
        Platform::SceneObject* object = game.fixture.runtime().Find(layer);
        if (object && object->ActiveSelf()) {
            object->SetActive(false);
            hidden.push_back(object);
        }
    }
    EXPECT_FALSE(hidden.empty()) << "the Terminal's painting";
    game.Run(0.1);
    std::vector<Platform::Color> bare = pixels();
    for (Platform::SceneObject* object : hidden) {
        object->SetActive(true);
    }
    game.Run(0.1);
    for (size_t at = 0; at < shown.size(); ++at) {
        Platform::Color a = shown[at];
        Platform::Color b = bare[at];
        float apart = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        EXPECT_LE(apart, 1.5f / 255.0f) << what << " lets the place show through at spot " << at;
    }
}

/// The close control stands at one place on every panel that covers the window: the same pixels, to one.
void ExpectAtTheClosePlace(const ScreenBox& close, const ScreenBox& place, const std::string& what) {
    for (auto [edge, expected] : {std::pair{close.left, place.left}, std::pair{close.right, place.right},
                                  std::pair{close.bottom, place.bottom}, std::pair{close.top, place.top}}) {
        EXPECT_NEAR(edge, expected, 1.0f)
            << what << " " << Text(close) << " off the close place " << Text(place);
    }
}

/// The share button stands where a finger on its way to the close control never finds it: neither on the
/// same row nor in the same column, and a quarter of the window's narrower side away at least.
void ExpectFarFromTheClose(const ScreenBox& share, const ScreenBox& close, Platform::Vector2 screen) {
    float across = std::max({share.left - close.right, close.left - share.right, 0.0f});
    float down = std::max({share.bottom - close.top, close.bottom - share.top, 0.0f});
    EXPECT_GE(std::hypot(across, down), 0.25f * std::min(screen.x, screen.y))
        << "the share button " << Text(share) << " beside the close control " << Text(close);
    EXPECT_GT(down, 0.0f) << "the share button on the close control's row";
}

Platform::SceneObject& CanvasOf(const char* menu) {
    Platform::Canvas* canvas = Tovel::PlayerMenus::GetMenuWithName(menu)->RuntimeCanvas();
    EXPECT_NE(canvas, nullptr) << menu;
    return canvas->Owner();
}

/// Into the Terminal with every disk held and every memo found.
bool Everything(Game& game, Testing::Place& place) {
    if (!game.TouchThePrompt(12)) {
        ADD_FAILURE() << "no title";
        return false;
    }
    auto* preset = Platform::Resources::Load<Quorrin::Debugging::PresetData>("debug/preset_all_disks");
    if (!preset) {
        ADD_FAILURE() << "no preset";
        return false;
    }
    Quorrin::Debugging::ApplyPreset(*preset);
    for (const auto& document : Tovel::KickStarter::inventoryManager()->documents) {
        if (!Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(document->ID)) {
            Tovel::KickStarter::runtimeDocuments()->AddToCollection(*document);
        }
    }
    Quorrin::ChangeScene("Terminal");
    if (!game.WaitForScene("Terminal", 5)) {
        ADD_FAILURE() << "no Terminal";
        return false;
    }
    return place.Through(20);
}

// The bag's frame is drawn in its backdrop 42 of 720 units in from the sides and 122 of 1560 from the top
// and foot, wherever the panel stretches it: the selection mark, the arrows, the jacket and the words of
// every disk stand inside it. So does the close control, large enough for a finger and clear of the list,
// the jacket and the song's words.
void CheckBag(Game& game, ScreenBox& closePlace) {
    Platform::SceneObject& bag = CanvasOf("DiskBag");
    closePlace = BoxAt(bag, "Panel/Close");
    auto* list = bag.GetComponent<Quorrin::DiskList>();
    ASSERT_NE(list, nullptr);
    ScreenBox panel = BoxAt(bag, "Panel");
    // Its ground runs from the window's top to its foot: no strip of the place shows over or under it.
    EXPECT_LE(panel.bottom, 0.5f) << Text(panel);
    EXPECT_GE(panel.top, game.ScreenSize().y - 0.5f) << Text(panel);
    float across = (panel.right - panel.left) * 42.0f / 720.0f;
    float down = (panel.top - panel.bottom) * 122.0f / 1560.0f;
    ScreenBox frame{panel.left + across, panel.right - across, panel.bottom + down, panel.top - down};
    // Under the frame's foot, and inside it right of the list's foot.
    ExpectOpaqueGround(game, panel, {{0.5f, 0.03f}, {0.3f, 0.2f}}, "the bag");
    // The arrows stand well off the rows, which slide under neither: a tenth of a row away at least, so that
    // neither reads as a mark on the row cut off at the list's end.
    ScreenBox rows = BoxAt(bag, "Panel/List");
    ASSERT_FALSE(list->Nodes().empty());
    ScreenBox first = BoxOf(*list->Nodes()[0]->GetComponent<Platform::RectTransform>());
    float clearance = 0.1f * (first.top - first.bottom);
    ScreenBox up = BoxAt(bag, "Panel/Up");
    ScreenBox downArrow = BoxAt(bag, "Panel/Down");
    EXPECT_GE(up.bottom - rows.top, clearance)
        << "the up arrow " << Text(up) << " on the rows " << Text(rows);
    EXPECT_GE(frame.top - up.top, 16.0f) << "the up arrow " << Text(up) << " on the frame " << Text(frame);
    EXPECT_GE(rows.bottom - downArrow.top, clearance)
        << "the down arrow " << Text(downArrow) << " on the rows " << Text(rows);
    for (size_t row = 0; row < list->Nodes().size(); ++row) {
        SCOPED_TRACE(testing::Message() << "disk " << row);
        if (row > 0) {
            list->StepSelection(1);
            game.Run(1.5);
        }
        size_t rows = list->Nodes().size();
        EXPECT_EQ(ArrowShows(bag, "Panel/Up"), row > 0) << "the up arrow";
        EXPECT_EQ(ArrowShows(bag, "Panel/Down"), row + 1 < rows) << "the down arrow";
        // At rest every row the list shows is whole, not a sliver by an arrow, in every window.
        ScreenBox shown = BoxAt(bag, "Panel/List");
        for (const Platform::Ref<Quorrin::DiskNode>& node : list->Nodes()) {
            ScreenBox box = BoxOf(*node->GetComponent<Platform::RectTransform>());
            float across = std::min(box.top, shown.top) - std::max(box.bottom, shown.bottom);
            EXPECT_TRUE(across <= 1.0f || across >= box.top - box.bottom - 1.0f)
                << "a row shows " << across << " of " << box.top - box.bottom << " px";
        }
        for (const char* part :
             {"Panel/List", "Panel/List/Centre", "Panel/Up", "Panel/Down", "Panel/Detail/Having/Jacket"}) {
            ExpectInside(BoxAt(bag, part), frame, part);
        }
        int texts = 0;
        for (const char* part :
             {"Panel/Detail/Having/Title", "Panel/Detail/Having/Short/Info/Lyrics",
              "Panel/Detail/Having/Short/Info/Flavour", "Panel/Detail/Having/Long/Info/Lyrics",
              "Panel/Detail/Having/Long/Info/Flavour"}) {
            Platform::SceneObject* object = Shown(bag, part);
            if (!object) {
                continue; // the other language's words
            }
            ++texts;
            auto* text = object->GetComponent<Platform::UiText>();
            ExpectInside(WordsOf(*text), frame, part);
            ExpectInside(WordsOf(*text), BoxAt(bag, "Panel/Detail"), std::string(part) + " in the detail");
        }
        EXPECT_EQ(texts, 3) << "the title, the words and the note";
        ScreenBox close = BoxAt(bag, "Panel/Close");
        ExpectInside(close, frame, "the close control", 8.0f);
        EXPECT_LE(close.top, frame.top - 8.0f) << "the close control under the frame's top";
        ExpectFingerSized(close, "the close control");
        for (const char* part : {"Panel/List", "Panel/Up", "Panel/Detail/Having/Jacket"}) {
            ScreenBox box = BoxAt(bag, part);
            EXPECT_TRUE(Apart(box, close)) << part << " " << Text(box) << " under the close control";
        }
        for (const char* part :
             {"Panel/Detail/Having/Short/Info/Lyrics", "Panel/Detail/Having/Long/Info/Lyrics"}) {
            if (Platform::SceneObject* object = Shown(bag, part)) {
                ScreenBox words = WordsOf(*object->GetComponent<Platform::UiText>());
                EXPECT_TRUE(Apart(words, close)) << "the words " << Text(words) << " under the close control";
            }
        }
        ScreenBox jacket = BoxAt(bag, "Panel/Detail/Having/Jacket");
        ScreenBox title = WordsOf(*Shown(bag, "Panel/Detail/Having/Title")->GetComponent<Platform::UiText>());
        EXPECT_LE(title.top, jacket.bottom + 1.0f) << "the title stays under the jacket";
        // Held upright the song's note stands in the jacket's column right under the title, and the meter of
        // a song sent under the note, rather than leave the column empty beside the list; the song's words
        // start right under the list's lower arrow.
        if (game.ScreenSize().y > game.ScreenSize().x) {
            float column = (jacket.left + jacket.right) / 2.0f;
            float near = 0.05f * game.ScreenSize().y;
            ScreenBox list = BoxAt(bag, "Panel/List");
            std::optional<ScreenBox> note;
            for (const char* part : {"Panel/Detail/Having/Short/Info/Flavour",
                                     "Panel/Detail/Having/Long/Info/Flavour", "Panel/Detail/Having/VK"}) {
                Platform::SceneObject* object = Shown(bag, part);
                if (!object) {
                    continue;
                }
                auto* text = object->GetComponent<Platform::UiText>();
                ScreenBox shown = text ? WordsOf(*text) : BoxAt(bag, part);
                EXPECT_GE(shown.left, list.right) << part << " " << Text(shown) << " beside the list";
                EXPECT_NEAR((shown.left + shown.right) / 2.0f, column, 2.0f)
                    << part << " off the jacket's column";
                ScreenBox above = note && !text ? *note : title;
                EXPECT_GE(above.bottom, shown.top) << part << " " << Text(shown) << " over " << Text(above);
                EXPECT_LE(above.bottom - shown.top, near)
                    << part << " " << Text(shown) << " far under " << Text(above);
                if (text) {
                    note = shown;
                }
            }
            for (const char* part :
                 {"Panel/Detail/Having/Short/Info/Lyrics", "Panel/Detail/Having/Long/Info/Lyrics"}) {
                if (Platform::SceneObject* object = Shown(bag, part)) {
                    ScreenBox words = WordsOf(*object->GetComponent<Platform::UiText>());
                    EXPECT_LE(downArrow.bottom - words.top, near)
                        << "the words " << Text(words) << " far under "
                        << "the arrow " << Text(downArrow);
                    EXPECT_TRUE(!note || Apart(words, *note))
                        << "the words " << Text(words) << " on the note";
                    EXPECT_TRUE(Apart(words, downArrow)) << "the words " << Text(words) << " on the arrow";
                }
            }
        }
    }
}

// Each memo's words lie inside its card, well in from its drawn edge in every window, and
// the list at rest shows only whole rows. The close control stands inside the shade's frame, whose inner
// line is drawn 18 units in from its edges, large enough for a finger and clear of the rows and the arrow.
void CheckMemos(Game& game) {
    Platform::SceneObject& screen = CanvasOf("Memo");
    auto* list = screen.GetComponent<Quorrin::MemoList>();
    ASSERT_NE(list, nullptr);
    ScreenBox view = BoxAt(screen, "List/View");
    ScreenBox shade = BoxAt(screen, "Shade");
    float line = 18.0f * screen.GetComponent<Platform::Canvas>()->ScaleFactor();
    ScreenBox frame{shade.left + line, shade.right - line, shade.bottom + line, shade.top - line};
    ScreenBox close = BoxAt(screen, "Boundary/Close");
    // Inside the shade's frame at its left side, and its top left corner beyond the frame.
    ExpectOpaqueGround(game, shade, {{0.02f, 0.5f}, {0.001f, 0.999f}}, "the memos");
    ExpectInside(close, frame, "the close control", 8.0f);
    EXPECT_LE(close.top, frame.top - 8.0f) << "the close control under the frame's top";
    ExpectFingerSized(close, "the close control");
    for (const char* part : {"List/View", "List/Up", "Panel"}) {
        ScreenBox box = BoxAt(screen, part);
        EXPECT_TRUE(Apart(box, close)) << part << " " << Text(box) << " under the close control";
    }
    for (const char* arrow : {"List/Up", "List/Down"}) {
        ScreenBox box = BoxAt(screen, arrow);
        EXPECT_TRUE(Apart(box, view)) << arrow << " " << Text(box) << " over the rows " << Text(view);
    }
    // Every found row carries its kind's icon, drawn on a plain row, and its title starts where every
    // other row's does.
    std::optional<float> titleStart;
    for (const auto& node : list->Nodes()) {
        SCOPED_TRACE(node->Title());
        ASSERT_FALSE(node->IsNoMemo()) << "every memo is found";
        EXPECT_NE(node->Icon(), nullptr) << "an icon";
        Platform::SceneObject* title = Shown(node->Owner(), "Having/Title");
        ASSERT_NE(title, nullptr);
        float start = BoxOf(*title->GetComponent<Platform::RectTransform>()).left -
                      BoxOf(*node->GetComponent<Platform::RectTransform>()).left;
        if (!titleStart) {
            titleStart = start;
        }
        EXPECT_NEAR(start, *titleStart, 0.5f) << "where the title starts";
    }
    // A row that can be read keeps a found row's light when another is selected: its title stays lighter
    // than a locked row's "???" at its brightest, which the selected row's locked look carries.
    if (list->Nodes().size() > 1) {
        auto lightness = [](Platform::Color c) {
            return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        };
        int at = list->SelectedIndex();
        Quorrin::MemoNode& selected = *list->Nodes()[at];
        Quorrin::MemoNode& other = *list->Nodes()[at == 0 ? 1 : 0];
        EXPECT_GT(lightness(other.titleText->color), lightness(selected.titleText_noMemo->color) + 0.1f)
            << "an unselected memo reads as locked";
    }
    for (size_t row = 0; row < list->Nodes().size(); ++row) {
        SCOPED_TRACE(testing::Message() << "memo " << row);
        if (row > 0) {
            list->StepSelection(1);
        }
        game.Run(2.5);
        EXPECT_EQ(ArrowShows(screen, "List/Up"), row > 0) << "the up arrow";
        EXPECT_EQ(ArrowShows(screen, "List/Down"), row + 1 < list->Nodes().size()) << "the down arrow";
        ScreenBox card = BoxAt(screen, "Panel");
        int texts = 0;
        for (const char* part : {"Panel/Having/Short/Content", "Panel/Having/Long/Content",
                                 "Panel/Having/Short/Title", "Panel/Having/Long/Title"}) {
            Platform::SceneObject* object = Shown(screen, part);
            if (!object) {
                continue; // the other language's words
            }
            ++texts;
            bool words = std::string(part).ends_with("Content");
            ExpectInside(WordsOf(*object->GetComponent<Platform::UiText>()), card, part,
                         words ? 28.0f : 20.0f);
        }
        EXPECT_EQ(texts, 2) << "the title and the words";
        // The English words are laid out by the box: a line broken by hand ends a sentence, a heading or a
        // row of a table, never mid-sentence at a comma, but for a letter's greeting.
        if (Platform::SceneObject* words = Shown(screen, "Panel/Having/Long/Content")) {
            std::istringstream lines(words->GetComponent<Platform::UiText>()->text);
            std::string line;
            while (std::getline(lines, line) && !lines.eof()) {
                bool greeting = line.rfind("Dear ", 0) == 0;
                EXPECT_TRUE(greeting || line.empty() || line.back() != ',')
                    << "broken by hand after: " << line;
            }
        }
        // The picture stands inside the card's border, 24 units, as it does held upright.
        if (Platform::SceneObject* picture = Shown(screen, "Panel/Having/Graphic")) {
            ScreenBox box = BoxOf(*picture->GetComponent<Platform::RectTransform>());
            float border = 24.0f * screen.GetComponent<Platform::Canvas>()->ScaleFactor();
            EXPECT_LE(box.top, card.top - border + 0.5f)
                << "the picture " << Text(box) << " in " << Text(card);
            // The paper shows at its own shape, not squashed into the frame.
            if (Platform::Sprite* paper = list->Nodes()[row]->MemoGraphic()) {
                EXPECT_NEAR((box.right - box.left) / (box.top - box.bottom),
                            paper->rect.width / paper->rect.height, 0.03f)
                    << "the picture " << Text(box) << " is squashed";
            }
            // The stationmaster's notice, the first memo, draws what it tells on its lined paper under the
            // header, as every other memo's picture draws what it is about.
            if (row == 0) {
                Platform::Image shot = Platform::ScreenCapture::Capture();
                int inked = 0;
                for (int i = 1; i < 12; ++i) {
                    for (int j = 1; j < 12; ++j) {
                        Platform::Color pixel = shot.GetPixel(
                            static_cast<int>(box.left + (box.right - box.left) * i / 12.0f),
                            static_cast<int>(box.bottom + (box.top - box.bottom) * 0.75f * j / 12.0f));
                        inked += 0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b < 0.4f ? 1 : 0;
                    }
                }
                EXPECT_GE(inked, 6) << "the notice's picture is blank paper under its header";
            }
        }
        for (const char* layout : {"Panel/Having/Short/", "Panel/Having/Long/"}) {
            Platform::SceneObject* icon = Shown(screen, std::string(layout) + "Icon");
            Platform::SceneObject* words = Shown(screen, std::string(layout) + "Content");
            if (icon && words) {
                EXPECT_LE(BoxOf(*words->GetComponent<Platform::RectTransform>()).top,
                          BoxOf(*icon->GetComponent<Platform::RectTransform>()).bottom)
                    << "the words start under the icon";
            }
        }
        for (const auto& node : list->Nodes()) {
            ScreenBox box = BoxOf(*node->GetComponent<Platform::RectTransform>());
            if (box.top <= view.bottom + 0.5f || box.bottom >= view.top - 0.5f) {
                continue;
            }
            EXPECT_GE(box.bottom, view.bottom - 1.0f)
                << "a row cut at the view's foot: " << Text(box) << " in " << Text(view);
            EXPECT_LE(box.top, view.top + 1.0f)
                << "a row cut at the view's top: " << Text(box) << " in " << Text(view);
        }
    }
}

// The longest title's ribbon stays inside the shade's frame, 7% of the window in from its sides, and clear
// of the jacket; the close control stands at the bag's place from the first frame and holds it as the share
// button comes up, far from it, and as the line that says where a shared picture went comes up.
void CheckDiskScreen(Game& game, const ScreenBox& closePlace) {
    constexpr int Lullaby = 5;
    Tovel::KickStarter::runtimeInventory()->SelectItemByID(Lullaby);
    Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("templates/screens/get_disk"));
    ASSERT_TRUE(game.WaitFor([&] { return Testing::DiskScreenUp(game); }, 3));
    // As the ribbon sweeps out, the title's words show only over it: none runs off its ends, the longest
    // title's neither.
    for (int frame = 0; frame < 150; ++frame) {
        Platform::SceneObject* ribbon = game.FindObject("GetDisk/Ribbon");
        auto* title = game.FindObject("GetDisk/Title")->GetComponent<Platform::UiText>();
        if (title->color.a > 0.02f) {
            ASSERT_TRUE(ribbon->ActiveInHierarchy()) << "the title shows before its ribbon, frame " << frame;
            ScreenBox band = BoxOf(*ribbon->GetComponent<Platform::RectTransform>());
            ScreenBox words = WordsOf(*title);
            EXPECT_TRUE(words.left >= band.left && words.right <= band.right)
                << "the title " << Text(words) << " off the ribbon " << Text(band) << ", frame " << frame;
        }
        game.Step();
    }
    EXPECT_GT(game.FindObject("GetDisk/Title")->GetComponent<Platform::UiText>()->color.a, 0.99f)
        << "the title never shows whole";
    std::optional<Platform::Vector2> close = game.ObjectOnScreen("GetDisk/Continue");
    ASSERT_TRUE(close.has_value());
    Platform::Vector2 screen(game.ScreenSize());
    auto boxOf = [&](const char* part) {
        return BoxOf(*game.FindObject(part)->GetComponent<Platform::RectTransform>());
    };
    ExpectAtTheClosePlace(boxOf("GetDisk/Continue"), closePlace, "the disk screen's close control");
    // The share button is up as soon as the card has opened: a player who closes the card a moment later
    // has seen it.
    ASSERT_TRUE(game.WaitFor(
        [&] {
            Platform::SceneObject* share = game.FindObject("GetDisk/Share");
            return share && share->ActiveInHierarchy();
        },
        2.5))
        << "no share button once the card is open";
    game.Run(1.5);
    EXPECT_EQ(game.ObjectOnScreen("GetDisk/Continue"), close) << "the close control moved";
    ExpectFarFromTheClose(boxOf("GetDisk/Share"), boxOf("GetDisk/Continue"), screen);
    // Beside the jacket, and the window's corner beyond the shade's rounded one.
    ExpectOpaqueGround(game, {0.0f, screen.x, 0.0f, screen.y}, {{0.05f, 0.5f}, {0.001f, 0.999f}},
                       "the disk screen");
    ScreenBox frame{screen.x * 0.07f, screen.x * 0.93f, screen.y * 0.07f, screen.y * 0.93f};
    ScreenBox ribbon = BoxOf(*game.FindObject("GetDisk/Ribbon")->GetComponent<Platform::RectTransform>());
    ScreenBox jacket =
        BoxOf(*game.FindObject("GetDisk/Rise/Jacket")->GetComponent<Platform::RectTransform>());
    ExpectInside(ribbon, frame, "the ribbon");
    bool apart = ribbon.left >= jacket.right || ribbon.right <= jacket.left || ribbon.top <= jacket.bottom ||
                 ribbon.bottom >= jacket.top;
    EXPECT_TRUE(apart) << "the ribbon " << Text(ribbon) << " over the jacket " << Text(jacket);
    // The line that says where a shared picture went stands inside the same frame, its words in its box,
    // and covers none of the card.
    Quorrin::SaveNotice::Tell(Quorrin::SaveNotice::SharedPictureKept,
                              "/tmp/tmp.90fJT8cE63/quorrin-data/screenshot.png");
    game.Run(1);
    EXPECT_EQ(game.ObjectOnScreen("GetDisk/Continue"), close)
        << "the close control moved as the line came up";
    ScreenBox notice = BoxOf(*game.FindObject("GetDisk/Notice")->GetComponent<Platform::RectTransform>());
    ExpectInside(notice, frame, "the notice");
    // The shade stretches with the window, and its drawn inner line with it, 18 of its 256 texels in from
    // its sides and top and 23 from its foot: the notice's ground stays well off the line.
    ScreenBox line{screen.x * 18.0f / 256.0f, screen.x * 238.0f / 256.0f, screen.y * 23.0f / 256.0f,
                   screen.y * 238.0f / 256.0f};
    ExpectInside(notice, line, "the notice on the shade's line", 8.0f);
    EXPECT_GE(notice.bottom, line.bottom + 8.0f) << "the notice on the shade's line " << Text(notice);
    ExpectInside(WordsOf(*game.FindObject("GetDisk/Notice/Line")->GetComponent<Platform::UiText>()), notice,
                 "the notice's words");
    // The card stands about the frame's middle, the line's band under it: no half of the frame is left
    // empty.
    float lowest = screen.y;
    float highest = 0.0f;
    for (const char* part :
         {"GetDisk/Rise/Jacket", "GetDisk/Ribbon", "GetDisk/Title", "GetDisk/Share", "GetDisk/Continue"}) {
        ScreenBox box = BoxOf(*game.FindObject(part)->GetComponent<Platform::RectTransform>());
        EXPECT_TRUE(Apart(box, notice)) << part << " " << Text(box) << " under the notice " << Text(notice);
        ExpectInside(box, frame, part);
        lowest = std::min(lowest, box.bottom);
        highest = std::max(highest, box.top);
    }
    float frameHeight = frame.top - frame.bottom;
    EXPECT_NEAR((lowest + highest) / 2.0f, (frame.bottom + frame.top) / 2.0f, frameHeight * 0.1f)
        << "the card from " << lowest << " to " << highest << " in the frame from " << frame.bottom << " to "
        << frame.top;
    game.TapObject("GetDisk/Continue");
    game.Run(2);
}

// The postcard's picture lies on opaque ground, as the other panels do: beside the picture, and in the
// window's corner beyond the shade's rounded one.
void CheckPicture(Game& game, const ScreenBox& closePlace) {
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("ImageView");
    ASSERT_NE(menu, nullptr);
    menu->TurnOn(true);
    auto* viewer = CanvasOf("ImageView").GetComponent<Quorrin::ImageViewCanvas>();
    ASSERT_NE(viewer, nullptr);
    viewer->StartTask(viewer->SetUp("stills_dream", "postcard_front", 1.0f));
    game.Run(2.5);
    Platform::Vector2 screen(game.ScreenSize());
    ExpectOpaqueGround(game, {0.0f, screen.x, 0.0f, screen.y}, {{0.03f, 0.5f}, {0.001f, 0.999f}},
                       "the postcard's picture");
    ScreenBox close = BoxOf(*game.FindObject("ImageView/Close")->GetComponent<Platform::RectTransform>());
    ExpectAtTheClosePlace(close, closePlace, "the picture's close control");
    ExpectFingerSized(close, "the picture's close control");
    ScreenBox picture =
        BoxOf(*game.FindObject("ImageView/Picture/Image")->GetComponent<Platform::RectTransform>());
    EXPECT_TRUE(Apart(close, picture))
        << "the close control " << Text(close) << " on the picture " << Text(picture);
    game.TapObject("ImageView/Close");
    game.Run(1);
}

// Each language and window is a case of its own: the screen is drawn at the phone's size, which is slow.
class PanelsShown : public testing::TestWithParam<Way> {};

TEST_P(PanelsShown, TheBagTheMemosTheDiskScreenAndThePictureKeepEveryPartInsideItsFrame) {
    const Way& shown = GetParam();
    Game game(shown.language, nullptr, shown.size);
    Testing::Place place(game);
    ASSERT_TRUE(Everything(game, place));
    // Drawn from here on, at the phone's own size, so that the panels' ground can be looked at.
    ASSERT_TRUE(game.OpenDisplay(shown.size));
    ScreenBox closePlace{0, 0, 0, 0};
    EXPECT_TRUE(place.Look("BagButton", "DiskBag", "Panel/Close", [&] { CheckBag(game, closePlace); }));
    EXPECT_TRUE(place.Look("MemoButton", "Memo", "Boundary/Close", [&] { CheckMemos(game); }));
    CheckDiskScreen(game, closePlace);
    CheckPicture(game, closePlace);
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelsShown, testing::ValuesIn(EveryWay), [](const auto& info) {
    return std::string(info.param.language) + "_" + Testing::SizeName(info.param.size);
});

/// Runs `check` in a new game in play in the Terminal, in each window in turn.
void InPlayInEveryWindow(const std::function<void(Game&, Testing::Place&, Platform::Vector2Int)>& check) {
    for (Platform::Vector2Int screen : Testing::WindowSizes) {
        SCOPED_TRACE(Testing::SizeName(screen));
        Game game("en", nullptr, screen);
        Testing::Place place(game);
        ASSERT_TRUE(place.Start());
        ASSERT_TRUE(place.Through(20));
        check(game, place, screen);
    }
}

/// With only the stationmaster's notice found, in every window: a memo not yet found gives nothing of itself
/// away, neither in its row, whose "???" starts where every title does, nor in the panel; a tap on the found
/// memo's picture shows it over the screen, several times larger and whole, with its close control where the
/// memos' own stands, and that control or a tap on the picture goes back to the memo, which stays open.
TEST(Panels, AMemoNotFoundShowsNoIconAndAMemosPictureEnlargesWhenTapped) {
    InPlayInEveryWindow([](Game& game, Testing::Place& place, Platform::Vector2Int screen) {
        Tovel::KickStarter::runtimeDocuments()->AddToCollection(
            *Tovel::KickStarter::inventoryManager()->documents[0]);
        Tovel::PlayerMenus::GetMenuWithName("InGame")->GetElementWithName("MemoButton")->SetVisible(true);
        game.Run(0.5);
        EXPECT_TRUE(place.Look("MemoButton", "Memo", "Boundary/Close", [&] {
            Platform::SceneObject& memos = CanvasOf("Memo");
            auto* list = memos.GetComponent<Quorrin::MemoList>();
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->Nodes().size(), 1u);
            auto titleStart = [](Quorrin::MemoNode& node, const Platform::Ref<Platform::UiText>& title) {
                return BoxOf(*title->GetRectTransform()).left -
                       BoxOf(*node.GetComponent<Platform::RectTransform>()).left;
            };
            Quorrin::MemoNode& found = *list->Nodes()[0];
            ASSERT_FALSE(found.IsNoMemo());
            for (const auto& node : list->Nodes()) {
                if (!node->IsNoMemo()) {
                    continue;
                }
                SCOPED_TRACE(node->TargetDocument()->ID);
                EXPECT_EQ(node->Icon(), nullptr) << "a memo not found shows its kind's icon";
                EXPECT_FALSE(node->iconImage_noMemo->Enabled()) << "a memo not found shows an icon";
                EXPECT_NEAR(titleStart(*node, node->titleText_noMemo), titleStart(found, found.titleText),
                            0.5f)
                    << "the \"???\" starts off the titles' column";
            }
            list->StepSelection(1);
            game.Run(1.5);
            for (const char* icon : {"Panel/NoMemo/Short/Icon", "Panel/NoMemo/Long/Icon"}) {
                EXPECT_EQ(Shown(memos, icon), nullptr) << icon << " shows for a memo not found";
            }
            list->StepSelection(-1);
            game.Run(1.5);
            ScreenBox thumbnail = BoxAt(memos, "Panel/Having/Graphic");
            ScreenBox close = BoxAt(memos, "Boundary/Close");
            Platform::Vector2 window(screen);
            for (const char* way : {"Picture/Close", "Picture"}) {
                SCOPED_TRACE(way);
                game.Tap(Game::RectOnScreen(
                    *Shown(memos, "Panel/Having/Graphic")->GetComponent<Platform::RectTransform>()));
                game.Run(0.5);
                ASSERT_NE(Shown(memos, "Picture"), nullptr) << "a tap on the picture does not enlarge it";
                ScreenBox large = BoxAt(memos, "Picture/Room/Image");
                EXPECT_GE(large.top - large.bottom, 2.0f * (thumbnail.top - thumbnail.bottom)) << Text(large);
                ExpectInside(large, {0.0f, window.x, 0.0f, window.y}, "the enlarged picture");
                ScreenBox pictureClose = BoxAt(memos, "Picture/Close");
                ExpectAtTheClosePlace(pictureClose, close, "the enlarged picture's close control");
                EXPECT_TRUE(Apart(pictureClose, large)) << "the close control on the picture";
                if (std::string(way) == "Picture") {
                    game.Tap({(large.left + large.right) / 2.0f, (large.bottom + large.top) / 2.0f});
                } else {
                    game.Tap(Game::RectOnScreen(
                        *Shown(memos, "Picture/Close")->GetComponent<Platform::RectTransform>()));
                }
                game.Run(0.5);
                EXPECT_EQ(Shown(memos, "Picture"), nullptr) << "the enlarged picture stays";
                EXPECT_TRUE(game.MenuIsOn("Memo")) << "the memos closed with the picture";
            }
        }));
    });
}

/// The row of buttons over play stands in one order in every window, the status view's, the memos' and the
/// bag's, so that turning the phone moves none of them past another: held upright the status view's stands at
/// the left corner and the bag's at the right, with the memos' midway between them once it shows; beside a
/// landscape picture they stand side by side, the memos' in the place kept for it. The memos' coming moves
/// neither of the others.
TEST(Panels, TheRowOfButtonsStandsInOneOrderInEveryWindow) {
    InPlayInEveryWindow([](Game& game, Testing::Place&, Platform::Vector2Int screen) {
        auto button = [&](const char* name) {
            return BoxAt(*game.FindObject("InGameCanvas/Boundary/Bar"), name);
        };
        Tovel::MenuElement* memo =
            Tovel::PlayerMenus::GetMenuWithName("InGame")->GetElementWithName("MemoButton");
        ASSERT_NE(memo, nullptr);
        memo->SetVisible(false);
        game.Run(0.5);
        Platform::SceneObject* memoButton = game.FindObject("InGameCanvas/Boundary/Bar/Memo");
        ASSERT_TRUE(memoButton == nullptr || !memoButton->ActiveInHierarchy()) << "the memos' button shows";
        ScreenBox status = button("Status");
        ScreenBox bag = button("Bag");
        float width = bag.right - bag.left;
        memo->SetVisible(true);
        game.Run(0.5);
        ScreenBox memos = button("Memo");
        ScreenBox bagAfter = button("Bag");
        ScreenBox statusAfter = button("Status");
        EXPECT_FLOAT_EQ(bagAfter.left, bag.left) << "the bag's button moves for the memos'";
        EXPECT_FLOAT_EQ(statusAfter.left, status.left) << "the status view's button moves for the memos'";
        EXPECT_GE(memos.left, status.right) << "the memos' button stands left of the status view's";
        EXPECT_GE(bagAfter.left, memos.right) << "the bag's button stands left of the memos'";
        if (screen.x > screen.y) {
            // Side by side, with no more than a finger's room between neighbours.
            EXPECT_LE(memos.left - status.right, 0.2f * width)
                << "a gap between the status view and the memos";
            EXPECT_LE(bagAfter.left - memos.right, 0.2f * width) << "a gap between the memos and the bag";
        } else {
            EXPECT_NEAR(memos.left - status.right, bagAfter.left - memos.right, 2.0f)
                << "the memos' button stands nearer one corner's than the other's";
        }
    });
}

/// The status view covers the place as the other panels do, dimming it and its markers, and closes by its
/// own control, standing inside its frame's top right corner, large enough for a finger and clear of the
/// icons and their captions, in every window.
TEST(Panels, TheStatusViewDimsThePlaceAndClosesByItsOwnControl) {
    InPlayInEveryWindow([](Game& game, Testing::Place& place, Platform::Vector2Int screen) {
        ASSERT_TRUE(game.OpenDisplay(screen));
        game.Run(0.5);
        // Across the picture's middle, clear of the view, which stands above it upright and beside it in a
        // landscape window.
        Platform::Rect picture = Quorrin::LandscapeLayout::PictureArea(Platform::Vector2(screen));
        auto lightness = [&] {
            Platform::Image shot = Platform::ScreenCapture::Capture();
            float sum = 0.0f;
            for (int i = 1; i < 8; ++i) {
                Platform::Color pixel =
                    shot.GetPixel(static_cast<int>(picture.xMin() + picture.width * i / 8), screen.y / 2);
                sum += 0.3f * pixel.r + 0.59f * pixel.g + 0.11f * pixel.b;
            }
            return sum;
        };
        float before = lightness();
        EXPECT_TRUE(place.Look("StatusButton", "Status", "Panel/Close", [&] {
            EXPECT_LT(lightness(), 0.7f * before) << "the place behind the view is not dimmed";
            Platform::SceneObject& view = CanvasOf("Status");
            ScreenBox panel = BoxAt(view, "Panel");
            ScreenBox close = BoxAt(view, "Panel/Close");
            ExpectInside(close, panel, "the close control", 12.0f);
            EXPECT_LE(close.top, panel.top - 12.0f) << "the close control under the frame's top";
            ExpectFingerSized(close, "the close control");
            // Well off the icons and their captions: half the control's own width at least, so that a finger
            // on its way to it never lands on the hour.
            float room = 0.5f * (close.right - close.left);
            for (const char* part : {"Panel/Radio", "Panel/RadioText", "Panel/Time", "Panel/TimeText"}) {
                ScreenBox box = BoxAt(view, part);
                float across = std::max(box.left - close.right, close.left - box.right);
                float down = std::max(box.bottom - close.top, close.bottom - box.top);
                EXPECT_GE(std::max(across, down), room)
                    << part << " " << Text(box) << " by the close control " << Text(close);
            }
        }));
    });
}

/// In each place that hides a disk the status view lights the channel and the hour that wake it, set
/// there, and neither once they are another or the disk is found: the view says no more than that.
TEST(Panels, TheStatusViewLightsTheHourAndChannelThatWakeThePlacesDisk) {
    struct Place {
        const char* scene;
        int hour;
        int channel; // 0: the disk answers to no channel
        int disk;
    };
    const Place places[] = {{"Terminal", 3, 4, 106},
                            {"Pier", 0, 0, 102},
                            {"Alley", 3, 3, 103},
                            {"Greenhouse", 2, 2, 104},
                            {"Lighthouse", 0, 5, 105}};
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(game.TouchThePrompt(12));
    for (const Place& each : places) {
        SCOPED_TRACE(each.scene);
        for (int found : {0, 1}) {
            for (bool right : {true, false}) {
                game.SetGlobal(35, right ? each.hour : (each.hour + 1) % 4);
                game.SetGlobal(1, right && each.channel ? each.channel : (each.channel % 5) + 1);
                game.SetGlobal(each.disk, found);
                Quorrin::ChangeScene(each.scene);
                ASSERT_TRUE(game.WaitForScene(each.scene, 10));
                ASSERT_TRUE(place.Through(30));
                bool lit = right && found == 0;
                EXPECT_TRUE(place.Look("StatusButton", "Status", "Dismiss", [&] {
                    Platform::SceneObject& view = CanvasOf("Status");
                    auto* status = view.GetComponent<Quorrin::InGameStatusView>();
                    ASSERT_NE(status, nullptr);
                    Platform::Color hour =
                        Shown(view, "Panel/Time")->GetComponent<Platform::UiImage>()->color;
                    Platform::Color channel =
                        Shown(view, "Panel/Radio")->GetComponent<Platform::UiImage>()->color;
                    EXPECT_EQ(hour == status->timeInvokeColor, lit)
                        << "the hour, " << (right ? "the right one" : "another") << ", disk found " << found;
                    EXPECT_EQ(channel == status->radioInvokeColor, lit && each.channel != 0)
                        << "the channel, " << (right ? "the right one" : "another") << ", disk found "
                        << found;
                }));
            }
        }
    }
}

} // namespace

/// The status view opened while she walks to use something ends the walk and the use: the transmitter's
/// talk does not start under the view, nor when it closes.
TEST(Panels, TheStatusViewOpenedOnTheWayToAThingEndsTheWalk) {
    Game game("en");
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    ASSERT_TRUE(Testing::WalkTo(game, {3.0f, -19.0f}));
    ASSERT_TRUE(game.TapObject("Transmitter"));
    game.Run(0.3);
    Tovel::Player& her = *Tovel::KickStarter::player();
    ASSERT_TRUE(her.GetPath()) << "she does not walk to the transmitter";
    ASSERT_TRUE(place.Look("StatusButton", "Status", "Panel/Close", [&] {
        EXPECT_FALSE(her.GetPath()) << "she walks on under the view";
        EXPECT_TRUE(place.InPlay()) << "the use goes on under the view";
    }));
    game.Run(2);
    EXPECT_TRUE(place.InPlay()) << "the use goes on once the view closes";
    EXPECT_FALSE(place.InConversation());
}
