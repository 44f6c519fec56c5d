/*
 * Runs hotspot icons, name labels, bobbing markers and door markers in a small scene, and checks
 * the placement of hotspot and chill icons as plain arithmetic on rectangles. The scene tests
 * build their objects inside StartMain, keep raw pointers to them, step frames or raise game
 * states through Enter, and then read the components back. The builders have to run before those
 * pointers are used, and a Step is needed where a change happens in a frame and not in a call. The
 * placement tests need no scene: they pass tables of rectangles and compare a shift, a rectangle
 * or the index of a chosen place.
 */
#include "game/features/chill_placement.h"
#include "game/features/door_area_markers.h"
#include "game/features/feature_fixture.h"
#include "game/features/hotspot_markers.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/marker_placement.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/hotspot.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/player.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Quorrin::Testing {
namespace {

using namespace Platform;
using Tovel::GameState;

// Raises the event directly. The tests read the result with no Step in between, so listeners have
// to act inside this call.
void Enter(GameState state) {
    Tovel::EventManager::OnEnterGameState->Raise(state);
}

class HotspotMarkerTest : public FeatureTest {};

TEST_F(HotspotMarkerTest, IconsShowOnlyInNormalPlayAndOnlyForHotspotsThatAreOn) {
    HotSpotIconController* controller = nullptr;
    SceneObject *radioIcon = nullptr, *doorIcon = nullptr, *orphanIcon = nullptr, *always = nullptr;
    Tovel::Hotspot *radio = nullptr, *door = nullptr;
    StartMain([&](Scene&) {
        controller = &SceneObject::Create("Icons").AddComponent<HotSpotIconController>();
        radio = &SceneObject::Create("Radio").AddComponent<Tovel::Hotspot>();
        door = &SceneObject::Create("Door").AddComponent<Tovel::Hotspot>();
        radioIcon = &SceneObject::Create("RadioIcon");
        doorIcon = &SceneObject::Create("DoorIcon");
        orphanIcon = &SceneObject::Create("OrphanIcon");
        always = &SceneObject::Create("Always");
        // An icon without a hotspot sits first: it must not stop the others from showing.
        controller->hotSpotAndIconList = {{nullptr, orphanIcon}, {radio, radioIcon}, {door, doorIcon}, {}};
        controller->alwaysDisplayIconList = {always, nullptr};
    });
    Step();
    Enter(GameState::Cutscene);
    for (SceneObject* icon : {radioIcon, doorIcon, orphanIcon, always}) {
        EXPECT_FALSE(icon->ActiveSelf()) << icon->name;
    }
    // The hotspot changes while its icon is already hidden, so the entry into normal play has to
    // ask it again; a visibility remembered from before the cutscene would bring the door icon
    // back.
    door->TurnOff(true);
    Enter(GameState::Normal);
    EXPECT_TRUE(radioIcon->ActiveSelf());
    EXPECT_FALSE(doorIcon->ActiveSelf()) << "switched off during the cutscene";
    EXPECT_FALSE(orphanIcon->ActiveSelf()) << "an icon without a hotspot counts as off";
    EXPECT_TRUE(always->ActiveSelf());
}

/// An icon with a normal and an attention picture, conditions set by each test.
class SpriteChangerTest : public FeatureTest {
protected:
    // The icon rests at y 2.0 and moves to 2.5 for attention, so its position alone tells which
    // state was applied.
    void Build(std::vector<TargetCondition> conditions) {
        StartMain([this, conditions](Scene&) {
            SceneObject& icon = SceneObject::Create("Icon");
            icon.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.5f});
            renderer = &icon.AddComponent<SpriteRenderer>();
            renderer->sprite = &normal;
            changer = &icon.AddComponent<HotSpotSpriteChanger>();
            changer->normalSprite = &normal;
            changer->attentionSprite = &attention;
            changer->attentionLocalPos = {1.0f, 2.5f, 0.5f};
            changer->targetConditions = conditions;
            wave = &icon.AddComponent<UIWave>();
            wave->length = 0.0f;
            wave->ignore = true;
            switcher = &SceneObject::Create("Switcher");
        });
        Step();
    }
    // Enters normal play first, since that entry evaluates the conditions; the getter alone would
    // give the last result.
    bool Attention() {
        Enter(GameState::Normal);
        return changer->GetIsAttention();
    }

    Sprite normal;
    Sprite attention;
    SpriteRenderer* renderer = nullptr;
    HotSpotSpriteChanger* changer = nullptr;
    UIWave* wave = nullptr;
    SceneObject* switcher = nullptr;
};

// Leaves conditionType at its default, which the group test relies on to have the variable
// compared.
TargetCondition Integer(int id, int value, std::string group) {
    TargetCondition condition;
    condition.variableID = id;
    condition.targetIntegerValue = value;
    condition.AndGroup = std::move(group);
    return condition;
}

// Variables 10 and 11 form group a, and 12 alone forms group b. Values 1, 0, 0 leave a half met
// and b unmet, so there is no attention; 0, 0, 1 meets b, and that is enough.
TEST_F(SpriteChangerTest, GroupsAreAndedWithinAndOredAcross) {
    DefineGlobal(10, Tovel::VariableType::Integer, 0);
    DefineGlobal(11, Tovel::VariableType::Integer, 0);
    DefineGlobal(12, Tovel::VariableType::Integer, 0);
    Build({Integer(10, 1, "a"), Integer(11, 1, "a"), Integer(12, 1, "b")});
    EXPECT_FALSE(changer->GetIsAttention());
    struct Case {
        int a1, a2, b;
        bool attention;
    };
    // The cases share one changer and run in this order, so the last, which goes from attention to
    // none, also shows that the icon and its wave return to the authored place.
    for (Case c : {Case{1, 0, 0, false}, Case{1, 1, 0, true}, Case{0, 0, 1, true}, Case{0, 1, 0, false}}) {
        Global(10).val = c.a1;
        Global(11).val = c.a2;
        Global(12).val = c.b;
        EXPECT_EQ(Attention(), c.attention) << c.a1 << c.a2 << c.b;
        Vector3 expected = c.attention ? Vector3(1.0f, 2.5f, 0.5f) : Vector3(1.0f, 2.0f, 0.5f);
        EXPECT_EQ(changer->GetTransform().LocalPosition(), expected);
        EXPECT_EQ(wave->startLocalPos, expected) << "the bobbing is re-based on the new place";
    }
    // Group b now holds, so an evaluation would turn attention on. The last case left it off, and
    // the cutscene must not change that.
    Global(12).val = 1;
    Enter(GameState::Cutscene);
    EXPECT_FALSE(changer->GetIsAttention()) << "only an entry into normal play evaluates";
}

TEST_F(SpriteChangerTest, InventoryAndSceneObjectConditions) {
    auto item = std::make_shared<Tovel::InvItem>();
    item->id = 5;
    item->label = "Key";
    inventoryManager->items.push_back(item);
    TargetCondition noKey;
    noKey.conditionType = ConditionType::Inventory;
    noKey.inventoryItemID = 5;
    // A target of false turns the condition round: the item's absence meets it, and adding one key
    // ends the attention.
    noKey.targetBoolenValue = false;
    noKey.AndGroup = "key";
    Build({noKey});
    EXPECT_TRUE(Attention()) << "holds while the player carries none";
    Tovel::KickStarter::runtimeInventory()->Add(5, 1, false, -1);
    EXPECT_FALSE(Attention());
}

TEST_F(SpriteChangerTest, ASceneObjectConditionCountsADeactivatedObjectAsPresent) {
    TargetCondition present;
    present.conditionType = ConditionType::SceneObjectSwitcher;
    Build({present});
    EXPECT_FALSE(Attention()) << "no object set";
    // Edited after the scene has started, so the changer has to read its list at evaluation and
    // not work from a copy taken at the start.
    changer->targetConditions[0].switcherObject = switcher;
    switcher->SetActive(false);
    EXPECT_TRUE(Attention()) << "a deactivated object still counts as present";
    // A frame passes before the question, so the condition meets a reference to a destroyed object
    // and must treat it like one that was not set.
    switcher->Destroy();
    Step();
    EXPECT_FALSE(Attention());
}

TEST_F(SpriteChangerTest, WithoutConditionsTheAuthoredPictureStays) {
    Build({});
    // Put on by hand, because an empty list must mean "leave the picture alone". Read as "no group
    // holds", it would bring the normal picture back.
    renderer->sprite = &attention;
    Enter(GameState::Normal);
    EXPECT_EQ(renderer->sprite.Get(), &attention);
}

TEST_F(HotspotMarkerTest, NameLabelFollowsItsIconAndHidesDuringAttention) {
    Sprite normal;
    Sprite attention;
    SpriteRenderer* icon = nullptr;
    HotSpotSpriteChanger* changer = nullptr;
    HotSpotNameText* label = nullptr;
    UiText* text = nullptr;
    StartMain([&](Scene&) {
        SceneObject& iconObject = SceneObject::Create("Icon");
        iconObject.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
        icon = &iconObject.AddComponent<SpriteRenderer>();
        icon->color = Color(0.2f, 0.4f, 0.6f, 0.5f);
        changer = &iconObject.AddComponent<HotSpotSpriteChanger>();
        changer->normalSprite = &normal;
        changer->attentionSprite = &attention;
        SceneObject& holder = SceneObject::Create("Holder");
        label = &holder.AddComponent<HotSpotNameText>();
        text = &SceneObject::Create("Label").AddComponent<UiText>();
        text->color = Color(1.0f, 1.0f, 1.0f, 1.0f);
        label->hotSpotText = text;
        label->hotSpotIconRend = icon;
        label->syncPositionWithIcon = true;
        label->positionOffset = {0.0f, 0.5f, 0.0f};
    });
    Step(2);
    EXPECT_EQ(text->text, "") << "no line and no character";
    EXPECT_TRUE(text->Owner().ActiveSelf());
    EXPECT_EQ(text->GetTransform().Position(), Vector3(3.0f, 1.5f, 0.0f));
    EXPECT_FLOAT_EQ(text->color.b, 0.6f);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);

    // Swapping the renderer's picture is enough to count as attention here: no state is entered
    // and the changer has no conditions.
    icon->sprite = &attention;
    Step();
    EXPECT_FALSE(text->Owner().ActiveSelf());
    // The normal picture goes back first, which leaves the inactive icon as the one reason for
    // hiding the label.
    icon->sprite = &normal;
    icon->Owner().SetActive(false);
    Step();
    EXPECT_FALSE(text->Owner().ActiveSelf()) << "follows the icon's visibility";
    icon->Owner().SetActive(true);
    Step();
    EXPECT_TRUE(text->Owner().ActiveSelf());
}

/// A name drawn on a world canvas with a backing: the canvas is the label, and moves and hides with the
/// icon, backing and all, while the text keeps its place on it.
TEST_F(HotspotMarkerTest, ANameOnAWorldCanvasMovesAndHidesItsCanvas) {
    Sprite normal;
    SpriteRenderer* icon = nullptr;
    SceneObject* canvas = nullptr;
    UiText* text = nullptr;
    StartMain([&](Scene&) {
        SceneObject& iconObject = SceneObject::Create("Icon");
        iconObject.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
        icon = &iconObject.AddComponent<SpriteRenderer>();
        icon->sprite = &normal;
        canvas = &SceneObject::Create("Name");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        canvas->AddComponent<UiImage>();
        SceneObject& line = SceneObject::Create("Text");
        line.AddComponent<RectTransform>();
        // The text has no offset of its own under the canvas, so both must read the same place.
        // Were the text moved instead, it would be right and the canvas still at the origin.
        line.GetTransform().SetParent(&canvas->GetTransform(), false);
        text = &line.AddComponent<UiText>();
        auto& label = SceneObject::Create("Holder").AddComponent<HotSpotNameText>();
        label.hotSpotText = text;
        label.hotSpotIconRend = icon;
        label.syncPositionWithIcon = true;
        label.positionOffset = {0.0f, 0.5f, 0.0f};
    });
    Step(2);
    EXPECT_EQ(canvas->GetTransform().Position(), Vector3(3.0f, 1.5f, 0.0f)) << "the backing stays behind";
    EXPECT_EQ(text->GetTransform().Position(), Vector3(3.0f, 1.5f, 0.0f));
    icon->Owner().SetActive(false);
    Step();
    EXPECT_FALSE(canvas->ActiveSelf()) << "the backing shows without its name";
    EXPECT_TRUE(text->Owner().ActiveSelf());
}

TEST_F(HotspotMarkerTest, AttentionIsFalseBeforeTheFirstFrame) {
    HotSpotSpriteChanger* changer = nullptr;
    StartMain([&](Scene&) {
        SceneObject& icon = SceneObject::Create("Icon");
        // Inactive and without a frame, the changer is asked before it has been set up. It has no
        // renderer and no pictures either, and one null equal to another must not pass for
        // attention.
        icon.SetActive(false);
        changer = &icon.AddComponent<HotSpotSpriteChanger>();
    });
    EXPECT_FALSE(changer->GetIsAttention());
}

/// A marker at the origin with the player placed by each test.
class UIWaveTest : public FeatureTest {
protected:
    void Build(bool withPlayer = true) {
        if (withPlayer) {
            // The scene has no player start; the player stands where the test puts it.
            fixture.log.Expect(LogLevel::Warning, "No default PlayerStart");
        }
        StartMain([this, withPlayer](Scene&) {
            if (withPlayer) {
                player = &SceneObject::Create("Player").AddComponent<Tovel::Player>();
            }
            SceneObject& marker = SceneObject::Create("Marker");
            marker.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.25f});
            renderer = &marker.AddComponent<SpriteRenderer>();
            wave = &marker.AddComponent<UIWave>();
        });
        Step();
    }
    // Needs Build with a player. The player stands at depth 7 and the marker at 0.25, so closeness
    // has to ignore depth: otherwise a player 1 unit to the side would count as nearly 7 units
    // away.
    void PlacePlayer(float x) { player->GetTransform().SetPosition({x, 0.0f, 7.0f}); }

    Tovel::Player* player = nullptr;
    SpriteRenderer* renderer = nullptr;
    UIWave* wave = nullptr;
};

// The closeness values fit 1 - distance / 5: 0.8 at 1 unit, 0.4 at 3 and 0 at 5. Alpha is not
// closeness itself, being full at 0.8 and 0.6 at 0.4. The marker swings at 1 unit, but at 3 it
// rests and drifts back to its start.
TEST_F(UIWaveTest, ClosenessFadesAndMovesTheMarker) {
    Build();
    PlacePlayer(1.0f);
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(renderer->color.a, 1.0f) << "closeness 0.8";
    Vector3 position = wave->GetTransform().LocalPosition();
    EXPECT_GT(position.y, 0.0f);
    EXPECT_LE(position.y, 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(position.z, 0.25f);

    PlacePlayer(3.0f);
    Step();
    EXPECT_NEAR(renderer->color.a, 0.6f, 1e-5f) << "closeness 0.4";
    float before = wave->GetTransform().LocalPosition().y;
    Step();
    EXPECT_NEAR(wave->GetTransform().LocalPosition().y, before * 0.98f, 1e-6f) << "drifts 2 % a frame";
    EXPECT_FLOAT_EQ(wave->GetTransform().LocalPosition().z, 0.25f) << "resting keeps the authored depth";
    // At 60 frames a second this is 300 frames, after which 2 % a frame alone would leave about
    // 0.2 % of the height. To equal the start, the drift also has to end there.
    StepSeconds(5.0);
    EXPECT_EQ(wave->GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 0.25f));

    PlacePlayer(5.0f);
    Step();
    EXPECT_FLOAT_EQ(renderer->color.a, 0.0f);

    wave->InValid();
    // A player this close would light a working marker, so the alpha staying at 0 is the effect of
    // InValid.
    PlacePlayer(0.0f);
    Step();
    EXPECT_FLOAT_EQ(renderer->color.a, 0.0f) << "an invalidated marker does nothing";
}

TEST_F(UIWaveTest, ASwingStartsFromItsStartPointAndASceneWithoutPlayerIsLeftAlone) {
    Build(false);
    wave->isBound = false;
    renderer->color.a = 0.3f;
    Step(3);
    EXPECT_FLOAT_EQ(renderer->color.a, 0.3f);
    EXPECT_EQ(wave->GetTransform().LocalPosition(), Vector3(0.0f, 0.0f, 0.25f));

    // A length of 0 sets the marker moving although there is no player to be near.
    wave->length = 0.0f;
    Step();
    // The first moving frame is phase 0: a swing begins halfway between the start and the amplitude.
    EXPECT_NEAR(wave->GetTransform().LocalPosition().y, 0.05f, 1e-6f);
}

TEST_F(UIWaveTest, TheMotionMovesInWholePixelsOfTheScreen) {
    fixture.log.Expect(LogLevel::Warning, "No default PlayerStart");
    StartMain([this](Scene&) {
        player = &SceneObject::Create("Player").AddComponent<Tovel::Player>();
        SceneObject& view = SceneObject::Create("View");
        view.tag = "MainCamera";
        Camera& camera = view.AddComponent<Camera>();
        camera.orthographic = true;
        // 720 pixels over 10 units: the bob's 0.1 is 7.2 pixels.
        camera.orthographicSize = 5.0f;
        SceneObject& marker = SceneObject::Create("Marker");
        wave = &marker.AddComponent<UIWave>();
    });
    Step();
    PlacePlayer(0.0f);
    float highest = 0.0f;
    int moves = 0;
    float last = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        float pixels = wave->GetTransform().LocalPosition().y * 72.0f;
        EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << "frame " << frame;
        highest = std::max(highest, pixels);
        // An exact comparison works because a marker that keeps its pixel gives the same value
        // again. A tiny wobble would count as a move and break the upper bound.
        moves += pixels != last ? 1 : 0;
        last = pixels;
    }
    EXPECT_NEAR(highest, 7.0f, 1e-3f) << "the bob keeps its height, rounded";
    // Two seconds bounce seven pixels up and down about four times, a pixel a step: most frames move
    // none.
    EXPECT_LE(moves, 4 * 7 * 2);
    // Four bounces of 7 pixels up and 7 down are 56 moves, and three are 42, out of 120 frames.
    // The lower bound catches a marker that stands still or skips pixels.
    EXPECT_GE(moves, 3 * 7 * 2);
}

/// A door marker with a looping sound.
class DoorAreaGraphicTest : public FeatureTest {
protected:
    void Build(float fade = 0.3f) {
        StartMain([this, fade](Scene&) {
            SceneObject& marker = SceneObject::Create("Door");
            renderer = &marker.AddComponent<SpriteRenderer>();
            wave = &marker.AddComponent<UIWave>();
            wave->length = 0.0f;
            graphic = &marker.AddComponent<DoorAreaGraphic>();
            graphic->fadeDuration = fade;
            graphic->source = &marker.AddComponent<AudioSource>();
        });
        Step();
    }
    float Alpha() const { return renderer->color.a; }

    SpriteRenderer* renderer = nullptr;
    UIWave* wave = nullptr;
    DoorAreaGraphic* graphic = nullptr;
};

TEST_F(DoorAreaGraphicTest, FadesTakeTheirDurationAndTheSoundFollows) {
    Build();
    // The argument picks the way: false fades over fadeDuration, true jumps to the end.
    graphic->HideAreaGraphic(false);
    EXPECT_FALSE(wave->Enabled());
    StepSeconds(0.15);
    // 0.15 of 0.3 seconds is half way. One frame at 60 a second changes alpha by about 0.056, so
    // the tolerance allows for a single frame.
    EXPECT_NEAR(Alpha(), 0.5f, 0.06f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // The sound may trail the picture by a frame, so the volume is read one frame after the fade
    // has ended.
    Step();
    EXPECT_FLOAT_EQ(graphic->source->volume, 0.0f);

    graphic->ShowAreaGraphic(true);
    Step();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(wave->Enabled()) << "showing restarts the motion";
    // Turned off by hand as a probe: a show that ran its full course would turn it on again, as
    // the one above did.
    wave->SetEnabled(false);
    graphic->ShowAreaGraphic(false);
    Step();
    EXPECT_FALSE(wave->Enabled()) << "showing a marker already shown changes nothing";
}

TEST_F(DoorAreaGraphicTest, TheNewerFadeWinsAndFadesRunAgainAfterReenabling) {
    Build();
    graphic->HideAreaGraphic(false);
    StepSeconds(0.1);
    // The hide is a third done when the show begins. Half a second outlasts both, so an older fade
    // still running would have had time to pull alpha back towards 0.
    graphic->ShowAreaGraphic(false);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(wave->Enabled());

    graphic->HideAreaGraphic(false);
    Step(2);
    graphic->SetEnabled(false);
    float stopped = Alpha();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), stopped) << "disabling stops a fade where it stands";
    graphic->SetEnabled(true);
    // The stopped fade must leave nothing behind that makes this call take the hide for one still
    // under way.
    graphic->HideAreaGraphic(false);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(DoorAreaGraphicTest, ANoLengthFadeIsInstantAndACallBeforeTheFirstFrameWorks) {
    // A duration of 0 cannot divide the elapsed time, so it has to be handled as a jump to the
    // end.
    Build(0.0f);
    graphic->HideAreaGraphic(false);
    Step();
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    DoorAreaGraphic* late = nullptr;
    SpriteRenderer* sprite = nullptr;
    // Made while the scene is already running, with neither wave nor audio source. The hide comes
    // before the component's first frame, so the request has to find the renderer itself or be
    // kept until then, and must cope with the absent parts.
    SceneObject& marker = SceneObject::Create("Late");
    sprite = &marker.AddComponent<SpriteRenderer>();
    late = &marker.AddComponent<DoorAreaGraphic>();
    late->HideAreaGraphic(true);
    Step();
    EXPECT_FLOAT_EQ(sprite->color.a, 0.0f);
}

// The icon is first brought inside the view less the margin, then moved off the figure by the
// shortest step left, right or up that stays in view. A step down is not among them: in the last
// case there is room below the figure, yet the icon stays.
TEST(HotSpotIconPlacementTest, AnIconMovesIntoTheViewAndOffThePlayersFigureByTheShortestStepThatStaysInView) {
    // A view 20 units wide and 40 high about the origin, 0.2 kept from its edges; icons 2 units square.
    const Rect view = Rect::MinMax(-10.0f, -20.0f, 10.0f, 20.0f);
    auto iconAt = [](float x, float y) {
        return Rect::MinMax(x - 1.0f, y - 1.0f, x + 1.0f, y + 1.0f);
    };
    const Rect figure = Rect::MinMax(-2.0f, -16.0f, 2.0f, -6.0f);
    struct Case {
        const char* what;
        Rect icon;
        std::optional<Rect> figure;
        Vector2 expected;
    };
    // The icon at (-1, -8) spans x -2 to 0. To the left it must end at -2.2, a step of 2.2; to the
    // right it would start at 2.2, a step of 4.2; upwards its bottom goes from -9 to -5.8, a step
    // of 3.2. Left wins. The cut-off icon first moves 1.2 left and spans 7.8 to 9.8, then 4 more
    // to end at 5.8, since up would cost 4.2 and right leads out of view.
    const Case cases[] = {
        {"inside and clear: stays", iconAt(0.0f, 5.0f), figure, {0.0f, 0.0f}},
        {"half past the right edge: in by its overhang", iconAt(10.0f, 0.0f), std::nullopt, {-1.2f, 0.0f}},
        {"past the top and the left: in both ways", iconAt(-10.5f, 19.5f), std::nullopt, {1.7f, -0.7f}},
        {"wider than the view: centred",
         Rect::MinMax(-12.0f, 0.0f, 16.0f, 2.0f),
         std::nullopt,
         {-2.0f, 0.0f}},
        {"on her left shoulder: steps left", iconAt(-1.0f, -8.0f), figure, {-2.2f, 0.0f}},
        {"on her right side: steps right", iconAt(1.5f, -12.0f), figure, {1.7f, 0.0f}},
        {"just under her head top: steps up", iconAt(0.0f, -6.5f), figure, {0.0f, 1.7f}},
        {"cut off and on her: into view, then off her",
         iconAt(10.0f, -9.0f),
         Rect::MinMax(6.0f, -16.0f, 9.8f, -6.0f),
         {-5.2f, 0.0f}},
        // Her figure fills the view's width below a low ceiling: no step keeps it in view.
        {"no room anywhere: stays on her",
         iconAt(0.0f, 18.0f),
         Rect::MinMax(-10.0f, 0.0f, 10.0f, 19.0f),
         {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector2 by = HotSpotIconPlacement::Displacement(c.icon, view, c.figure, 0.2f);
        EXPECT_NEAR(by.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(by.y, c.expected.y, 1e-4f) << c.what;
    }
}

// The first rectangle in the list is the player's and counts most. Where no place clears everyone,
// the icon is moved as if she stood alone: in the last case 5.2 up, which lands on him.
TEST(HotSpotIconPlacementTest, AnIconKeepsOffEveryoneAndStillOffThePlayerWhereNoPlaceClearsThemAll) {
    const Rect view = Rect::MinMax(-10.0f, -20.0f, 10.0f, 20.0f);
    auto iconAt = [](float x, float y) {
        return Rect::MinMax(x - 1.0f, y - 1.0f, x + 1.0f, y + 1.0f);
    };
    const Rect her = Rect::MinMax(-2.0f, -16.0f, 2.0f, -6.0f);
    struct Case {
        const char* what;
        Rect icon;
        std::vector<Rect> figures;
        Vector2 expected;
    };
    // In the second case the icon spans x 0.5 to 2.5. Just right of her it would lie at 2.2 to
    // 4.2, on him; beyond him costs 5.7, above her 7.2 and left of her 4.7. In the third, 2.2 to
    // the right and 3.2 up clear both, where rising above him in one step would cost 7.2.
    const Case cases[] = {
        {"clear of both: stays",
         iconAt(0.0f, 5.0f),
         {her, Rect::MinMax(3.0f, -16.0f, 7.0f, -6.0f)},
         {0.0f, 0.0f}},
        // Stepping right off her would land on him, who stands beside her: it steps left.
        {"the short side is taken: the other side",
         iconAt(1.5f, -12.0f),
         {her, Rect::MinMax(2.1f, -16.0f, 6.0f, -6.0f)},
         {-4.7f, 0.0f}},
        // He fills the view up to her left side and stands taller: off him to the right lands on her, and a
        // second step takes it above her.
        {"off him onto her: then above her",
         iconAt(-3.5f, -8.0f),
         {her, Rect::MinMax(-9.8f, -16.0f, -2.5f, -2.0f)},
         {2.2f, 3.2f}},
        {"her figure across the view and his above it: off her as before",
         iconAt(0.0f, -10.0f),
         {Rect::MinMax(-10.0f, -16.0f, 10.0f, -6.0f), Rect::MinMax(-10.0f, -6.5f, 10.0f, 19.0f)},
         {0.0f, 5.2f}},
    };
    for (const Case& c : cases) {
        Vector2 by = HotSpotIconPlacement::Displacement(c.icon, view, c.figures, 0.2f);
        EXPECT_NEAR(by.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(by.y, c.expected.y, 1e-4f) << c.what;
    }
}

// The choice depends on how much of the icon lies over her. At her hair it is 0.4 by 0.4 units, 4
// % of the icon, so her face alone is kept off. At her side it is 0.7 by 2, or 35 %, and the whole
// figure counts, as it does for an icon clear of her.
TEST(HotSpotIconPlacementTest, AnIconGrazingHerOutlineKeepsOffOnlyHerFace) {
    // Her figure 4 wide and 10 high; her face the middle 2.4 of its top 3 units. Icons 2 units square.
    const Rect her = Rect::MinMax(-2.0f, -16.0f, 2.0f, -6.0f);
    const Rect face = Rect::MinMax(-1.2f, -9.0f, 1.2f, -6.0f);
    auto iconAt = [](float x, float y) {
        return Rect::MinMax(x - 1.0f, y - 1.0f, x + 1.0f, y + 1.0f);
    };
    struct Case {
        const char* what;
        Rect icon;
        Rect expected;
    };
    const Case cases[] = {
        {"touching her hair at the top corner: her face alone", iconAt(-2.6f, -5.4f), face},
        {"on her face: all of her", iconAt(-1.5f, -6.5f), her},
        {"on her coat: all of her", iconAt(-1.0f, -12.0f), her},
        {"a third over her side: all of her", iconAt(-2.3f, -12.0f), her},
        {"clear of her: all of her", iconAt(6.0f, 0.0f), her},
    };
    for (const Case& c : cases) {
        Rect kept = HotSpotIconPlacement::KeptOff(c.icon, her);
        EXPECT_NEAR(kept.xMin(), c.expected.xMin(), 1e-4f) << c.what;
        EXPECT_NEAR(kept.yMin(), c.expected.yMin(), 1e-4f) << c.what;
        EXPECT_NEAR(kept.xMax(), c.expected.xMax(), 1e-4f) << c.what;
        EXPECT_NEAR(kept.yMax(), c.expected.yMax(), 1e-4f) << c.what;
    }
}

// The result is an index into the places, or -1 where none lies in view. Between equals the
// earlier place wins.
TEST(SickIconPlacementTest, TheChillTakesTheFirstClearPlaceInViewAndHidesAFigureRatherThanAMarker) {
    const Rect room = Rect::MinMax(-10.0f, -20.0f, 10.0f, 20.0f);
    auto at = [](float x, float y) {
        return Rect::MinMax(x - 2.0f, y - 2.0f, x + 2.0f, y + 2.0f);
    };
    // Above her head on the right, on the left, and higher up.
    const std::vector<Rect> places = {at(2.0f, 12.0f), at(-2.0f, 12.0f), at(0.0f, 15.0f)};
    const Rect someone = Rect::MinMax(2.5f, 0.0f, 6.5f, 10.5f);
    const Rect marker = Rect::MinMax(-4.0f, 10.0f, -1.0f, 13.0f);
    struct Case {
        const char* what;
        std::vector<Rect> places;
        std::vector<Rect> markers;
        std::vector<Rect> figures;
        int expected;
    };
    // In the third case the higher place starts at y 13, where the marker ends, so a shared edge
    // does not count as covering. In the fifth the large marker covers all three places fully, and
    // an overlap of 0.1 by 0.1 with the other marker turns the choice from the first to the
    // second.
    const Case cases[] = {
        {"nothing near: its first place", places, {}, {}, 0},
        {"a face at the right: the left", places, {}, {someone}, 1},
        {"a face at the right and a marker at the left: higher up", places, {marker}, {someone}, 2},
        {"a marker at the right, someone's head at the left and a marker above: over the head",
         places,
         {Rect::MinMax(1.0f, 10.5f, 5.0f, 13.0f), Rect::MinMax(-1.0f, 14.5f, 1.0f, 17.0f)},
         {Rect::MinMax(-6.0f, 0.0f, -1.0f, 13.5f)},
         1},
        {"on markers everywhere: the least covered",
         places,
         {Rect::MinMax(-10.0f, 10.0f, 10.0f, 20.0f), Rect::MinMax(3.9f, 13.9f, 10.0f, 20.0f)},
         {},
         1},
        {"past the view's top at the first: the next", {at(2.0f, 19.0f), at(-2.0f, 12.0f)}, {}, {}, 1},
        {"nowhere in view", {at(12.0f, 12.0f)}, {}, {}, -1},
    };
    for (const Case& c : cases) {
        // The table's figures are passed as faces here. Designated initialisers have to follow the
        // order of the struct's members, and the kinds left out keep their defaults.
        EXPECT_EQ(SickIconPlacement::ChoosePlace(c.places, room, {.markers = c.markers, .faces = c.figures}),
                  c.expected)
            << c.what;
    }
    // A painted dial at the left and a larger marker at the right: it hides the marker, not the dial.
    const std::vector<Rect> dial = {Rect::MinMax(-4.0f, 10.0f, -1.0f, 13.0f)};
    const std::vector<Rect> larger = {Rect::MinMax(0.0f, 10.0f, 5.0f, 14.0f)};
    // The dial takes 9 of the left place's 16 square units, the marker the whole right place. The
    // dial's smaller overlap still loses, so what is hidden is weighed before how much.
    EXPECT_EQ(SickIconPlacement::ChoosePlace({at(-2.0f, 12.0f), at(2.0f, 12.0f)}, room,
                                             {.painted = dial, .markers = larger}),
              1);
}

// Someone standing close, by their figure or the room over their cap, is worse to hide than a thing, and
// her coat, no place by her head, is taken only where every place there lies on someone.
TEST(SickIconPlacementTest, TheChillPrefersAThingToSomeonesCapAndHerCoatToSomeone) {
    const Rect room = Rect::MinMax(-10.0f, -20.0f, 10.0f, 20.0f);
    auto at = [](float x, float y) {
        return Rect::MinMax(x - 1.0f, y - 1.0f, x + 1.0f, y + 1.0f);
    };
    // Above her head on the right, on the left, and her coat.
    const std::vector<Rect> places = {at(2.0f, 12.0f), at(-2.0f, 12.0f), at(0.0f, 4.0f)};
    // The right place spans x 1 to 3, so this covers three quarters of it. On the left,
    // overTheLeft also covers three quarters and byTheLeft one quarter, which decides between two
    // sides of the same kind.
    const Rect overTheRight = Rect::MinMax(1.5f, 0.0f, 6.0f, 14.0f);
    const Rect overTheLeft = Rect::MinMax(-6.0f, 10.5f, -1.5f, 14.0f);
    const Rect byTheLeft = Rect::MinMax(-6.0f, 10.5f, -2.5f, 14.0f);
    const Rect round = Rect::MinMax(-6.0f, 0.0f, 6.0f, 14.0f);
    const Rect herFace = Rect::MinMax(-1.0f, 7.0f, 1.0f, 9.0f);
    struct Case {
        const char* what;
        ChillSurroundings around;
        int expected;
    };
    // Her coat is clear in the case of two things and still not taken, while two figures, or two
    // markers over three quarters or more of the places, drive the chill there. In the last case
    // the left place is, by centres, about 3.2 from the other face and 4.5 from hers.
    const Case cases[] = {
        {"someone's cap at the right: the left", {.figures = {overTheRight}}, 1},
        {"someone's cap at the right, a thing at the left: the left",
         {.figures = {overTheRight}, .things = {overTheLeft}},
         1},
        {"things at both sides: the one it hides less of, not her coat",
         {.things = {overTheRight, byTheLeft}},
         1},
        {"a thing all round her: the first", {.things = {round}}, 0},
        {"someone at either side: her coat", {.figures = {overTheRight, byTheLeft}}, 2},
        {"deep under markers at either side, someone's face at her coat: the side less under them",
         {.markers = {Rect::MinMax(1.5f, 11.0f, 3.5f, 13.5f), Rect::MinMax(-3.5f, 10.0f, -0.5f, 14.0f)},
          .faces = {Rect::MinMax(-1.0f, 3.0f, 1.0f, 5.0f)}},
         0},
        {"deep under markers at either side and no one at her coat: her coat",
         {.markers = {Rect::MinMax(1.5f, 11.0f, 3.5f, 13.5f), Rect::MinMax(-3.5f, 10.0f, -0.5f, 14.0f)}},
         2},
        {"faces at either side and a marker on her coat: the one that hides less of them",
         {.markers = {at(0.0f, 4.0f)}, .faces = {overTheRight, byTheLeft}},
         1},
        {"a thing at the right, and the left clear but nearer someone's face than hers: the right",
         {.faces = {herFace, Rect::MinMax(-6.0f, 10.0f, -4.0f, 12.0f)},
          .things = {overTheRight},
          .herFace = herFace},
         0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SickIconPlacement::ChoosePlace(places, room, c.around), c.expected) << c.what;
    }
}

// Beside a face or a marker that its place just touches, the chill moves a little away from her head
// before it gives up the places by her head for her coat.
TEST(SickIconPlacementTest, ThePlacesByHerHeadMoveOutwardStepByStepBeforeHerCoat) {
    // The last spot is the coat and is not moved. The others go outward along the line from the
    // head at (0, 8): the first lies (2, 3) from it, a length of 3.606, so half a unit adds
    // (0.277, 0.416). Depth stays as authored.
    const std::vector<Vector3> spots = {{2.0f, 11.0f, -0.1f}, {0.0f, 12.0f, -0.1f}, {0.0f, 4.0f, -0.1f}};
    std::vector<Vector3> tried;
    // Two spots at three distances and the coat give seven places. The results of ChoosePlace
    // below are indexes into this list: 1 is the second spot as authored, 5 the same spot a unit
    // out, and 6 the coat.
    SickIconPlacement::Candidates(spots, {0.0f, 8.0f}, 0.5f, 2, tried);
    const std::vector<Vector3> expected = {
        {2.0f, 11.0f, -0.1f},       {0.0f, 12.0f, -0.1f}, // as authored
        {2.2774f, 11.4160f, -0.1f}, {0.0f, 12.5f, -0.1f}, // half a unit out
        {2.5547f, 11.8321f, -0.1f}, {0.0f, 13.0f, -0.1f}, // a unit out
        {0.0f, 4.0f, -0.1f},                              // her coat, last
    };
    ASSERT_EQ(tried.size(), expected.size());
    for (size_t i = 0; i < tried.size(); ++i) {
        EXPECT_NEAR(tried[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(tried[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(tried[i].z, expected[i].z) << i;
    }
    // The coat is tried only after every place by her head, moved or not: a face by the first place and
    // a marker over the second take the second moved out clear of the marker, or, when the marker reaches
    // as high as the second moved out goes, the second as authored, a little of it tucked under the marker,
    // which is drawn over it.
    std::vector<Rect> places;
    for (Vector3 spot : tried) {
        places.push_back(Rect::MinMax(spot.x - 1.0f, spot.y - 1.0f, spot.x + 1.0f, spot.y + 1.0f));
    }
    const Rect room = Rect::MinMax(-10.0f, -20.0f, 10.0f, 20.0f);
    // The face overlaps the first spot at all three distances: a unit out, that place still spans
    // x 1.55 to 3.55. This leaves the second spot and the coat.
    const std::vector<Rect> faces = {Rect::MinMax(1.5f, 9.0f, 6.0f, 14.0f)};
    // As authored, the second spot spans y 11 to 13 and has 0.4 of its 2 units under this marker.
    // Half a unit or a unit out it would be 0.8, so here moving outward makes it worse.
    const std::vector<Rect> markers = {Rect::MinMax(-1.0f, 12.6f, 1.0f, 13.4f)};
    EXPECT_EQ(SickIconPlacement::ChoosePlace(places, room, {.markers = markers, .faces = faces}), 1)
        << "above, a fifth under the marker";
    // Under it by more than a quarter, or beside a face, is worse than her coat.
    const std::vector<Rect> lower = {Rect::MinMax(-1.0f, 12.2f, 1.0f, 13.4f)};
    // Now 40 % lies under the marker as authored and 60 % further out, past the quarter that is
    // tolerated.
    EXPECT_EQ(SickIconPlacement::ChoosePlace(places, room, {.markers = lower, .faces = faces}), 6)
        << "her coat";
    // This marker covers 15 % of the second spot as authored and half a unit out, which would be
    // tolerated. A unit out the place starts at y 12, clear of 11.9, and a clear place wins over a
    // tolerated one.
    const std::vector<Rect> lowMarker = {Rect::MinMax(-1.0f, 11.6f, 1.0f, 11.9f)};
    EXPECT_EQ(SickIconPlacement::ChoosePlace(places, room, {.markers = lowMarker, .faces = faces}), 5)
        << "above, a unit out";
}

} // namespace
} // namespace Quorrin::Testing
