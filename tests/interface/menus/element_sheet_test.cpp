// One menu holding every kind of element, drawn on an offscreen display: once by the framework and once
// through a canvas whose controls the elements fill. Each kind takes a cell of a four by four sheet, and the
// test looks in each cell for what that kind shows. With QUORRIN_SHOTS=1 the two sheets are also written to
// build/shots/element_sheet/.

#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "data/documents/document.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/conversation.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_button.h"
#include "interface/menus/menu_cycle.h"
#include "interface/menus/menu_dialog_list.h"
#include "interface/menus/menu_drag.h"
#include "interface/menus/menu_graphic.h"
#include "interface/menus/menu_input.h"
#include "interface/menus/menu_interaction.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/menus/menu_journal.h"
#include "interface/menus/menu_label.h"
#include "interface/menus/menu_saves_list.h"
#include "interface/menus/menu_slider.h"
#include "interface/menus/menu_timer.h"
#include "interface/menus/menu_toggle.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "save/constant_id.h"
#include "save/save_file.h"
#include "save/save_system.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace {

using namespace Tovel;
using Platform::Color;
using Platform::Rect;

// The grid rests on these numbers agreeing: four columns of 160 make 640, and four rows of 120
// make 480, so a change to one needs the others changed with it.
constexpr Platform::Vector2Int ScreenSize{640, 480};
constexpr int Columns = 4;
constexpr float CellWidth = 160.0f;
constexpr float CellHeight = 120.0f;
// Kept clear on each side of a cell, so an element area is 144 by 104 pixels and neighbours stand
// 16 apart. What one element draws at its edge is then not counted in the next cell.
constexpr float Inset = 8.0f;
/// The width of a canvas slot's icon, at the slot's left.
constexpr float IconWidth = 36.0f;

// Any two of these differ by at least 0.12 in some channel, so no pixel can pass Near for both.
// Each also has a channel below 0.7, which keeps a plain fill from counting as Ink. A new colour
// has to keep both rules.
const Color Slate{0.12f, 0.14f, 0.2f, 1.0f};
const Color Tile{0.22f, 0.26f, 0.34f, 1.0f};
const Color Green{0.1f, 0.8f, 0.2f, 1.0f};
const Color Blue{0.2f, 0.4f, 1.0f, 1.0f};
const Color Orange{1.0f, 0.55f, 0.0f, 1.0f};
const Color Red{0.9f, 0.1f, 0.1f, 1.0f};
const Color Yellow{1.0f, 0.9f, 0.1f, 1.0f};

/// The sheet's cells, in reading order.
enum Kind : int {
    // The values matter as well as the names: a kind is its cell's index, the base of its control
    // IDs, and its place in the title table of the last test. Reordering means changing that table
    // too.
    ButtonCell,
    LabelCell,
    ToggleCell,
    SliderCell,
    CycleCell,
    InputCell,
    TimerCell,
    DragCell,
    GraphicCell,
    CraftingCell,
    InventoryCell,
    JournalCell,
    SavesCell,
    ProfilesCell,
    DialogueCell,
    InteractionCell,
    // Sixteen, which fills the four by four sheet exactly; another kind would fall in a fifth row,
    // below the screen.
    KindCount
};

/// A cell's element area, in pixels from the screen's top left.
Rect Cell(int kind) {
    // The column is the remainder and the row the quotient. InputCell is 5, so column 1 and row 1,
    // which gives x 168, y 128, width 144 and height 104.
    return {static_cast<float>(kind % Columns) * CellWidth + Inset,
            static_cast<float>(kind / Columns) * CellHeight + Inset, CellWidth - 2.0f * Inset,
            CellHeight - 2.0f * Inset};
}

/// A list's slot within its cell: two stacked slots, with a gap between.
constexpr float SlotHeight = 48.0f;
// Two slots and one gap, 48 + 8 + 48, come to 104, the height of a cell's element area. SheetMenu
// passes the same gap to the elements, so the framework's slots land where ListSlot says.
constexpr float SlotGap = 8.0f;
Rect ListSlot(int kind, int slot) {
    // InventoryCell is 10, whose cell starts at y 248. Its slot 0 runs from 248 to 296 and its
    // slot 1 from 304 to 352, the cell's lower edge.
    Rect cell = Cell(kind);
    return {cell.x, cell.y + static_cast<float>(slot) * (SlotHeight + SlotGap), cell.width, SlotHeight};
}

/// The constant ID of a cell's control; a list's slots follow it.
int ControlID(int kind, int slot = 0) {
    // Kinds are ten apart, so up to ten slots fit without meeting the next kind's IDs: SavesCell
    // is 12 and takes 220 and 221. Starting at 100 also keeps clear of 0, which AddRect reads as
    // no ID.
    return 100 + kind * 10 + slot;
}

// Compares the three colour channels and ignores alpha. The tolerance is about 15 steps of 255,
// enough for rounding on the way through the display.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f;
}

// Passes white and near-white pixels, so the dim edge pixels of smoothed letters do not count. The
// thresholds for text are low partly for that reason.
bool Ink(Color c) {
    return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
}

/// How many pixels of `area` (from the top left) pass `test`.
int Count(const Platform::Image& frame, Rect area, const std::function<bool(Color)>& test) {
    // Edges are cut to whole pixels, the right and lower ones excluded. The area is not clipped to
    // the frame here, so callers pass areas that lie within the screen.
    int found = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); y++) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); x++) {
            // The area counts rows downwards while the picture counts them upwards, so row 0 of
            // the screen is read at y 479.
            found += test(frame.GetPixel(x, ScreenSize.y - 1 - y)) ? 1 : 0;
        }
    }
    return found;
}

int CountColour(const Platform::Image& frame, Rect area, Color colour) {
    return Count(frame, area, [colour](Color c) { return Near(c, colour); });
}

// Reads the bytes unchanged, as fonts need. A file that cannot be opened gives an empty string and
// no error.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Does nothing unless the variable is exactly "1". An existing picture of the same name is
// replaced, so where two tests pass the same name the later one's picture stays.
void WriteShot(const Platform::Image& frame, const std::string& name) {
    const char* shots = std::getenv("QUORRIN_SHOTS");
    if (!shots || std::string(shots) != "1") {
        return;
    }
    std::filesystem::path folder =
        std::filesystem::path(QUORRIN_SOURCE_DIR) / "build" / "shots" / "element_sheet";
    std::filesystem::create_directories(folder);
    std::vector<uint8_t> png = frame.EncodePng();
    // The stream is a temporary, so it is flushed and closed at the end of this statement.
    std::ofstream(folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

/// Outlines a menu's slots over everything else, as a layout check would from a debug window.
class Outliner : public Platform::Component {
    DESCRIBED(Outliner, Platform::Component)

public:
    std::string menuTitle;
    std::string selectedTitle;

protected:
    // Looks the menu up by title at each call instead of keeping a pointer, and draws nothing when
    // there is no menu of that title. The element named by selectedTitle is the one marked as
    // selected.
    void OnDrawGui() override {
        if (Menu* menu = PlayerMenus::GetMenuWithName(menuTitle)) {
            Platform::Gui::SetDepth(-10);
            menu->DrawOutline(menu->GetElementWithName(selectedTitle));
        }
    }
};
void Outliner::Describe(Platform::Type<Outliner>&) {}
DEFINE_TYPE(Outliner)

/// Holds the display, first among the test's bases, so that it outlives the runtime and its pictures.
struct DisplayHolder {
    // Empty until SetUp opens it. Destruction runs backwards: first the sheet's own pictures and
    // template, then CoreTest, and this last.
    std::optional<Platform::Display> display;
};

/// A game on a 640 × 480 offscreen display with two items to carry, two interaction icons, a saved game
/// and a conversation of two options: something for every list kind to show.
class ElementSheet : public DisplayHolder, public Tovel::Testing::CoreTest {
protected:
    void SetUp() override {
        // The fixture has its own file store, so the real shaders are copied into it under the
        // same relative paths before the display is opened.
        for (const char* shader : {"unlit.glsl", "post.glsl"}) {
            std::string path = std::string("content/shaders/") + shader;
            fixture.files.WriteAtomic(path, ReadFile(std::string(QUORRIN_SOURCE_DIR) + "/" + path));
        }
        // The fonts come from the system's font folder, not the source tree, so the machine
        // running the test needs them installed there.
        for (const char* font : {"Mplus1-Regular.otf", "Mplus1-Bold.otf"}) {
            fixture.files.WriteAtomic(std::string("content/fonts/") + font,
                                      ReadFile(std::string("/usr/share/fonts/opentype/mplus/") + font));
        }
        Platform::DisplaySettings settings;
        settings.size = ScreenSize;
        // No window appears, and the offscreen driver lets the test run on a machine without a
        // screen.
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        display = Platform::Display::Open(settings, error);
        // A fatal failure here leaves SetUp at once, so the display is not dereferenced below when
        // it failed to open, and the test's body does not run.
        ASSERT_TRUE(display) << error;
        ASSERT_TRUE(Platform::RenderService::Get().AttachDisplay(*display));

        // The fixture owns the pictures; the items, cursor icons and menu elements are given raw
        // pointers to them.
        slate = Picture(Slate, "slate");
        green = Picture(Green, "green");
        blue = Picture(Blue, "blue");
        orange = Picture(Orange, "orange");
        red = Picture(Red, "red");
        yellow = Picture(Yellow, "yellow");
        const char* names[] = {"Rope", "Lamp"};
        // The rope is red and the lamp blue, which is how the tests tell the two inventory slots
        // apart.
        Platform::TextureAsset* icons[] = {red.get(), blue.get()};
        for (int id = 0; id < 2; id++) {
            auto item = std::make_shared<InvItem>();
            item->id = id;
            item->label = names[id];
            item->tex = icons[id];
            // Both items are in hand when the game starts, so the inventory cell has its two slots
            // filled without any further step.
            item->carryOnStart = true;
            inventoryManager->items.push_back(item);
        }
        const char* verbs[] = {"Look", "Use"};
        // Icon IDs start at 1, so the verb is found at id - 1. The hotspot in DrawSheet names the
        // same IDs, 1 and 2, and the two lists have to agree.
        for (int id = 1; id <= 2; id++) {
            CursorIcon icon;
            icon.id = id;
            icon.label = verbs[id - 1];
            // Both icons share one picture, so colour shows that an icon is present but not which
            // one it is.
            icon.texture = yellow.get();
            cursorManager->cursorIcons.push_back(icon);
        }
    }

    static std::unique_ptr<Platform::TextureAsset> Picture(Color colour, const char* name) {
        // One flat colour, so the picture can be stretched to any size and still be matched by
        // colour.
        return Platform::TextureAsset::FromImage(Platform::Image(4, 4, colour), name);
    }

    /// The sheet's menu, every element placed in its cell by pixels; `onCanvas` links each to its control.
    std::unique_ptr<Menu> SheetMenu(bool onCanvas) {
        auto menu = std::make_unique<Menu>();
        menu->title = "Sheet";
        menu->sizeType = Tovel_SizeType::AbsolutePixels;
        // The menu covers the whole screen, so a percentage of the menu is the same percentage of
        // the screen, and place can work from Cell's pixels.
        menu->manualSize = {static_cast<float>(ScreenSize.x), static_cast<float>(ScreenSize.y)};
        menu->positionType = Tovel_PositionType::Centred;
        menu->backgroundTexture = slate.get();
        if (onCanvas) {
            menu->menuSource = MenuSource::CanvasTemplate;
            // This takes the template's address as it is now, null until BuildCanvasTemplate has
            // run. DrawSheet therefore builds the template before it asks for the menu.
            menu->canvas = canvasTemplate.get();
        }
        // Takes the element over, so whatever a kind needs has to be set before this is called. A
        // count of slots above 1 gives the list slot size; otherwise the single slot fills the
        // cell.
        auto place = [&](int kind, std::unique_ptr<MenuElement> element, int slots = 1) {
            Rect cell = Cell(kind);
            element->positionType = Tovel_PositionType2::RelativeToMenuSize;
            // Positions are percentages while sizes are pixels. LabelCell starts at x 168, y 8,
            // which becomes 26.25 and about 1.67 percent.
            element->relativePosition = {cell.x * 100.0f / static_cast<float>(ScreenSize.x),
                                         cell.y * 100.0f / static_cast<float>(ScreenSize.y)};
            element->sizeType = Tovel_SizeType::AbsolutePixels;
            element->slotSize = slots > 1 ? Platform::Vector2{cell.width, SlotHeight} : cell.size();
            element->slotSpacing = SlotGap;
            // Set whichever way the sheet is drawn. The lists also carry an ID for each slot, and
            // the drag's ID has no control behind it in the template.
            element->linkedUiID = ControlID(kind);
            menu->elements.push_back(std::move(element));
        };
        auto slotIDs = [](int kind) {
            // Two IDs, matching the two buttons that BuildCanvasTemplate adds to each list cell
            // and the maxSlots of 2 on the lists that use them.
            return std::vector<int>{ControlID(kind, 0), ControlID(kind, 1)};
        };

        auto button = std::make_unique<MenuButton>();
        button->title = "Button";
        button->label = "Button";
        button->buttonClickType = Tovel_ButtonClickType::CustomScript;
        place(ButtonCell, std::move(button));
        auto label = std::make_unique<MenuLabel>();
        label->title = "Label";
        label->label = "Label";
        place(LabelCell, std::move(label));
        auto toggle = std::make_unique<MenuToggle>();
        toggle->title = "Toggle";
        toggle->isOn = true;
        place(ToggleCell, std::move(toggle));
        auto slider = std::make_unique<MenuSlider>();
        slider->title = "Slider";
        // Half full, so that one half of the cell must be green and the other must hold none; see
        // ExpectCommonCells.
        slider->amount = 0.5f;
        slider->useFullWidth = true;
        slider->sliderTexture = green.get();
        place(SliderCell, std::move(slider));
        auto cycle = std::make_unique<MenuCycle>();
        cycle->title = "Cycle";
        cycle->optionsArray = {"Low", "High"};
        cycle->selected = 1;
        place(CycleCell, std::move(cycle));
        auto input = std::make_unique<MenuInput>();
        input->title = "Input";
        place(InputCell, std::move(input));
        // Untimed, an inverted timer shows full: the whole of the time is left.
        auto timer = std::make_unique<MenuTimer>();
        timer->title = "Timer";
        timer->doInvert = true;
        timer->timerTexture = blue.get();
        place(TimerCell, std::move(timer));
        auto drag = std::make_unique<MenuDrag>();
        drag->title = "Drag";
        drag->label = "Drag";
        place(DragCell, std::move(drag));
        auto graphic = std::make_unique<MenuGraphic>();
        graphic->title = "Graphic";
        graphic->graphic.texture = orange.get();
        place(GraphicCell, std::move(graphic));
        auto crafting = std::make_unique<MenuCrafting>();
        crafting->title = "Crafting";
        crafting->displayType = ConversationDisplayType::IconAndText;
        // Crafting shows one slot over its whole cell, so it lists one ID and leaves place's slot
        // count at 1.
        crafting->uiSlotIDs = {ControlID(CraftingCell)};
        place(CraftingCell, std::move(crafting));
        auto box = std::make_unique<MenuInventoryBox>();
        box->title = "Inventory";
        box->maxSlots = 2;
        box->displayType = ConversationDisplayType::IconAndText;
        box->uiSlotIDs = slotIDs(InventoryCell);
        place(InventoryCell, std::move(box), 2);
        auto journal = std::make_unique<MenuJournal>();
        journal->title = "Journal";
        journal->pages = {JournalPage(-1, "Journal page one")};
        place(JournalCell, std::move(journal));
        auto saves = std::make_unique<MenuSavesList>();
        saves->title = "Saves";
        saves->maxSlots = 2;
        saves->uiSlotIDs = slotIDs(SavesCell);
        place(SavesCell, std::move(saves), 2);
        auto profiles = std::make_unique<MenuProfilesList>();
        profiles->title = "Profiles";
        profiles->maxSlots = 2;
        profiles->uiSlotIDs = slotIDs(ProfilesCell);
        place(ProfilesCell, std::move(profiles), 2);
        auto dialogue = std::make_unique<MenuDialogList>();
        dialogue->title = "Dialogue";
        dialogue->maxSlots = 2;
        for (int slot = 0; slot < 2; slot++) {
            // This list keeps a record for each slot rather than a plain list of IDs, so each
            // record is added and given its button's ID.
            dialogue->uiSlots.emplace_back().uiButtonID = ControlID(DialogueCell, slot);
        }
        place(DialogueCell, std::move(dialogue), 2);
        auto interaction = std::make_unique<MenuInteraction>();
        interaction->title = "Interaction";
        interaction->fixedIcon = false;
        interaction->maxSlots = 2;
        interaction->displayType = Tovel_DisplayType::IconAndText;
        interaction->uiSlotIDs = slotIDs(InteractionCell);
        place(InteractionCell, std::move(interaction), 2);
        return menu;
    }

    /// A rectangle under `parent` at `area`, in pixels from the screen's top left.
    static Platform::SceneObject& AddRect(Platform::SceneObject& parent, const std::string& name, Rect area,
                                          int constantID = 0) {
        Platform::SceneObject& object = Platform::AdoptDetached(parent, Platform::MakeTemplate(name));
        auto& rect = object.AddComponent<Platform::RectTransform>();
        // Anchors and pivot are all at the lower left, so the position below is simply the
        // rectangle's lower left corner. That holds for a parent that spans the screen, as the
        // canvas does.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {0.0f, 0.0f};
        // The canvas measures upwards, so the offset is the gap below the rectangle. LabelCell
        // ends at y 112, which places its lower edge at 480 - 112 = 368.
        rect.anchoredPosition = {area.x, static_cast<float>(ScreenSize.y) - area.yMax()};
        rect.sizeDelta = area.size();
        // An ID of 0 means untagged, as for the background panel, which no element drives.
        if (constantID != 0) {
            object.AddComponent<ConstantID>().constantID = constantID;
        }
        return object;
    }
    /// A child filling its parent.
    static Platform::SceneObject& AddFill(Platform::SceneObject& parent, const std::string& name) {
        Platform::SceneObject& object = Platform::AdoptDetached(parent, Platform::MakeTemplate(name));
        // The child gets no constant ID, so a search by ID finds the control itself and not its
        // text, icon or fill.
        object.AddComponent<Platform::RectTransform>().Stretch();
        return object;
    }
    /// A text of the sheet's size, white, centred.
    static Platform::UiText& MakeText(Platform::SceneObject& object) {
        auto& text = object.AddComponent<Platform::UiText>();
        text.fontSize = 16;
        text.color = Color::White();
        text.alignment = Platform::TextAnchor::MiddleCenter;
        // Keeps the text from catching the pointer in place of the control under it.
        text.raycastTarget = false;
        return text;
    }
    static Platform::UiText& AddText(Platform::SceneObject& parent) {
        return MakeText(AddFill(parent, "Text"));
    }
    /// A button with its text and, `withIcon`, a picture for an icon at its left.
    static Platform::Button& AddButton(Platform::SceneObject& parent, Rect area, int constantID,
                                       bool withIcon = false) {
        Platform::SceneObject& object = AddRect(parent, "Button", area, constantID);
        auto& image = object.AddComponent<Platform::UiImage>();
        image.color = Tile;
        auto& button = object.AddComponent<Platform::Button>();
        button.targetGraphic = &image;
        if (withIcon) {
            Platform::RectTransform* icon = AddFill(object, "Icon").GetComponent<Platform::RectTransform>();
            // AddFill stretched the icon over the button; pulling the right anchor to the left
            // edge leaves it stretched in height alone. The width is then 36 and the height 8 less
            // than the button's. Centred at 4 + 18 = 22, it spans 4 to 40 pixels from the left,
            // and the canvas test samples inside that span.
            icon->anchorMax = {0.0f, 1.0f};
            icon->sizeDelta = {IconWidth, -8.0f};
            icon->anchoredPosition = {4.0f + IconWidth / 2.0f, 0.0f};
            // Left without a picture, so the colour the test finds here has to come from the
            // element that fills the slot.
            icon->Owner().AddComponent<Platform::UiImage>();
        }
        // Added after the icon, so the name is drawn over it where the two meet.
        AddText(object);
        return button;
    }
    static Platform::Slider& AddSlider(Platform::SceneObject& parent, Rect area, int constantID, Color fill) {
        Platform::SceneObject& object = AddRect(parent, "Slider", area, constantID);
        object.AddComponent<Platform::UiImage>().color = Tile;
        Platform::SceneObject& bar = AddFill(object, "Fill");
        bar.AddComponent<Platform::UiImage>().color = fill;
        auto& slider = object.AddComponent<Platform::Slider>();
        // The bar starts out filling the control, and the slider sizes it through this reference.
        // No value is set here: the amount shown comes from the element.
        slider.fillRect = bar.GetComponent<Platform::RectTransform>();
        return slider;
    }

    /// The canvas the canvas sheet copies: a slate panel and, in each cell, the control its kind fills.
    void BuildCanvasTemplate() {
        // The fixture keeps the template for as long as the test runs, since the menu holds just a
        // pointer to it.
        canvasTemplate = Platform::MakeTemplate("SheetCanvas");
        Platform::SceneObject& canvas = *canvasTemplate;
        canvas.AddComponent<Platform::RectTransform>();
        canvas.AddComponent<Platform::Canvas>();
        // Added first, so that it lies behind the controls added after it. It has no constant ID.
        AddRect(canvas, "Panel",
                {0.0f, 0.0f, static_cast<float>(ScreenSize.x), static_cast<float>(ScreenSize.y)})
            .AddComponent<Platform::UiImage>()
            .color = Slate;

        AddButton(canvas, Cell(ButtonCell), ControlID(ButtonCell));
        MakeText(AddRect(canvas, "Label", Cell(LabelCell), ControlID(LabelCell)));
        {
            Platform::SceneObject& object =
                AddRect(canvas, "Toggle", Cell(ToggleCell), ControlID(ToggleCell));
            auto& box = object.AddComponent<Platform::UiImage>();
            box.color = Tile;
            // The mark sits at the box's left, its label beside it.
            auto& mark = AddFill(object, "Checkmark");
            // As with a button's icon, the mark is pinned to the left and keeps the full height.
            // Centred at 28 and 40 wide, it spans 8 to 48 pixels, which the canvas test's sample
            // areas depend on.
            mark.GetComponent<Platform::RectTransform>()->anchorMax = {0.0f, 1.0f};
            mark.GetComponent<Platform::RectTransform>()->sizeDelta = {40.0f, 0.0f};
            mark.GetComponent<Platform::RectTransform>()->anchoredPosition = {28.0f, 0.0f};
            auto& check = mark.AddComponent<Platform::UiImage>();
            check.color = Color::White();
            // The mark is white and would itself count as Ink, so the label is kept to the right,
            // where it can be counted alone.
            AddText(object).alignment = Platform::TextAnchor::MiddleRight;
            auto& toggle = object.AddComponent<Platform::Toggle>();
            toggle.targetGraphic = &box;
            // The toggle shows this picture when it is on, so a white block in the cell means that
            // the element's state reached the control.
            toggle.graphic = &check;
        }
        AddSlider(canvas, Cell(SliderCell), ControlID(SliderCell), Green);
        AddButton(canvas, Cell(CycleCell), ControlID(CycleCell));
        {
            Platform::SceneObject& object = AddRect(canvas, "Input", Cell(InputCell), ControlID(InputCell));
            object.AddComponent<Platform::UiImage>().color = Tile;
            auto& field = object.AddComponent<Platform::InputField>();
            // The field shows what is typed through this child, so the text counted in the input's
            // cell is drawn here.
            field.textComponent = &AddText(object);
        }
        // A timer is shown with the same control as a slider. No control is made for DragCell, and
        // the last test relies on that.
        AddSlider(canvas, Cell(TimerCell), ControlID(TimerCell), Blue);
        AddRect(canvas, "Graphic", Cell(GraphicCell), ControlID(GraphicCell))
            .AddComponent<Platform::UiImage>();
        AddButton(canvas, Cell(CraftingCell), ControlID(CraftingCell), true);
        // These five cells hold two stacked buttons each. The inventory and interaction lists also
        // get an icon, because those two are set to show pictures with their text.
        for (int kind : {InventoryCell, SavesCell, ProfilesCell, DialogueCell, InteractionCell}) {
            for (int slot = 0; slot < 2; slot++) {
                AddButton(canvas, ListSlot(kind, slot), ControlID(kind, slot),
                          kind == InventoryCell || kind == InteractionCell);
            }
        }
        MakeText(AddRect(canvas, "Journal", Cell(JournalCell), ControlID(JournalCell)));
    }

    /// Builds the sheet's run-time menu, gives its lists their content, turns it on and draws a frame.
    Platform::Image DrawSheet(bool onCanvas, const std::string& shotName) {
        // The template comes before the menu, because SheetMenu copies its address.
        if (onCanvas) {
            BuildCanvasTemplate();
        }
        // The menu is registered before the game starts and looked up by title afterwards, so the
        // sheet used below is the running game's menu.
        menuManager->menus.push_back(SheetMenu(onCanvas));
        AddScene("Room", [](Platform::Scene& scene) {
            auto talk = std::make_unique<Platform::SceneObject>();
            talk->name = "Talk";
            auto& conversation = talk->AddComponent<Conversation>();
            conversation.options.emplace_back(1, "Ask about the ferry", true);
            conversation.options.emplace_back(2, "Say goodbye", true);
            auto& hotspot = talk->AddComponent<Hotspot>();
            for (int icon = 1; icon <= 2; icon++) {
                // These IDs refer to the cursor icons made in SetUp, which supply the yellow
                // picture and the verbs.
                hotspot.useButtons.emplace_back().iconID = icon;
            }
            scene.AddRoot(std::move(talk));
        });
        Start("Room");
        // The scene's opening fade is a cutscene.
        Step(6);
        // The save is entered in the list directly; this test writes no save file for it.
        KickStarter::saveSystem()->foundSaveFiles.emplace_back(1, 0, "Save 1", "save_1.save", "");
        RuntimeInventory& inventory = *KickStarter::runtimeInventory();
        // The crafting collection gets its own instance of item 0, the rope. The inventory cell is
        // still expected to show the rope as well.
        inventory.CraftingInvCollection().Add(
            std::make_shared<InvInstance>(inventoryManager->items[0].get(), 1));

        Menu& sheet = *PlayerMenus::GetMenuWithName("Sheet");
        Platform::SceneObject* talk = runtime().Find("Talk");
        EXPECT_NE(talk, nullptr);
        // The casts here and for the input rely on the titles given in SheetMenu, where "Dialogue"
        // is a MenuDialogList and "Input" a MenuInput. A title moved to another kind would make
        // the cast wrong.
        static_cast<MenuDialogList*>(sheet.GetElementWithName("Dialogue"))
            ->OverrideConversation(talk->GetComponent<Conversation>());
        EXPECT_TRUE(sheet.TurnOn(false));
        // What the player typed, as a script puts it in.
        static_cast<MenuInput*>(sheet.GetElementWithName("Input"))->SetLabel("Harbour");
        // Hands the hotspot to the menu, so that its two use buttons become the interaction list's
        // content.
        sheet.MatchInteractions(talk->GetComponent<Hotspot>(), true);
        // Lets the text and interactions set after turning on reach the picture before it is
        // captured.
        Step(2);
        Platform::Image frame = Platform::ScreenCapture::Capture();
        WriteShot(frame, shotName);
        return frame;
    }

    /// What every sheet shows, however it is drawn.
    static void ExpectCommonCells(const Platform::Image& frame) {
        // Drag and toggle are left out: a canvas has no control for the one, and the other's white
        // mark would pass as text there. The tests check those cells themselves.
        for (int kind : {ButtonCell, LabelCell, CycleCell, InputCell, JournalCell}) {
            EXPECT_GT(Count(frame, Cell(kind), Ink), 40) << "the text of cell " << kind;
        }
        // One saved game is on record, yet both save slots must show text.
        for (int kind : {SavesCell, DialogueCell}) {
            for (int slot = 0; slot < 2; slot++) {
                EXPECT_GT(Count(frame, ListSlot(kind, slot), Ink), 40) << "cell " << kind << " slot " << slot;
            }
        }
        // The list has room for two, but there is one profile, so slot 1 is not checked.
        EXPECT_GT(Count(frame, ListSlot(ProfilesCell, 0), Ink), 40) << "the one profile";
        Rect bar = Cell(SliderCell);
        // Both samples stop 4 pixels short of the middle and of the ends. The bar runs from x 488
        // to 632 with its middle at 560, so they cover 492 to 556 and 564 to 628, and a fill that
        // ends a pixel or two off still passes.
        Rect filled{bar.x + 4.0f, bar.y, bar.width / 2.0f - 8.0f, bar.height};
        Rect empty{bar.x + bar.width / 2.0f + 4.0f, bar.y, bar.width / 2.0f - 8.0f, bar.height};
        EXPECT_GT(CountColour(frame, filled, Green), static_cast<int>(filled.width * filled.height * 0.9f));
        EXPECT_EQ(CountColour(frame, empty, Green), 0) << "the slider is half full";
        Rect timer = Cell(TimerCell);
        // The inverted timer has to fill the cell: more than 13478 of its 14976 pixels.
        EXPECT_GT(CountColour(frame, timer, Blue), static_cast<int>(timer.width * timer.height * 0.9f));
        // A loose limit, about a fifteenth of the cell, so the picture need not fill its whole
        // area to pass.
        EXPECT_GT(CountColour(frame, Cell(GraphicCell), Orange), 1000);
    }

    std::unique_ptr<Platform::TextureAsset> slate, green, blue, orange, red, yellow;
    std::unique_ptr<Platform::SceneObject> canvasTemplate;
};

TEST_F(ElementSheet, TheFrameworkDrawsEveryKind) {
    Platform::Image frame = DrawSheet(false, "framework.png");
    ExpectCommonCells(frame);
    // Two pixels in from the left and from the top, in the inset around the first cell where no
    // element draws.
    EXPECT_TRUE(Near(frame.GetPixel(2, ScreenSize.y - 3), Slate)) << "the menu's background";
    for (int kind : {ToggleCell, DragCell}) {
        EXPECT_GT(Count(frame, Cell(kind), Ink), 40) << "the text of cell " << kind;
    }
    // Lists that show pictures show their items' and icons' own.
    EXPECT_GT(CountColour(frame, ListSlot(InventoryCell, 0), Red), 200) << "the rope";
    EXPECT_GT(CountColour(frame, ListSlot(InventoryCell, 1), Blue), 200) << "the lamp";
    EXPECT_GT(CountColour(frame, Cell(CraftingCell), Red), 200) << "the rope, laid out to craft with";
    for (int slot = 0; slot < 2; slot++) {
        Rect icon = ListSlot(InteractionCell, slot);
        EXPECT_GT(CountColour(frame, icon, Yellow), 200) << "interaction icon " << slot;
        EXPECT_GT(Count(frame, icon, Ink), 40) << "interaction label " << slot;
    }
}

TEST_F(ElementSheet, ACanvasShowsEveryKindThroughItsControls) {
    Platform::Image frame = DrawSheet(true, "canvas.png");
    ExpectCommonCells(frame);
    Rect toggle = Cell(ToggleCell);
    // The sample lies 2 pixels inside the mark's sides and holds 3456 pixels, of which more than
    // 3000 must be white. The label alone could not reach that.
    EXPECT_GT(CountColour(frame, {toggle.x + 10.0f, toggle.y + 4.0f, 36.0f, 96.0f}, Color::White()), 3000)
        << "the toggle is on";
    // Starts 8 pixels past the mark's right edge, so the mark adds nothing to the label's count.
    EXPECT_GT(Count(frame, {toggle.x + 56.0f, toggle.y, toggle.width - 56.0f, toggle.height}, Ink), 40)
        << "the toggle's label";
    // Lists of items and icons show each one's picture at the slot's left, its name beside it.
    struct Slot {
        Rect area;
        Color icon;
    };
    for (const Slot& slot : {Slot{ListSlot(InventoryCell, 0), Red}, Slot{ListSlot(InventoryCell, 1), Blue},
                             Slot{Cell(CraftingCell), Red}, Slot{ListSlot(InteractionCell, 0), Yellow},
                             Slot{ListSlot(InteractionCell, 1), Yellow}}) {
        // Two pixels inside the icon AddButton lays out: 6 to 38 from the slot's left, where the
        // icon spans 4 to 40. For a list slot that is 32 by 36, and more than 1036 of the 1152
        // pixels must match.
        Rect icon{slot.area.x + 6.0f, slot.area.y + 6.0f, IconWidth - 4.0f, slot.area.height - 12.0f};
        EXPECT_GT(CountColour(frame, icon, slot.icon), static_cast<int>(icon.width * icon.height * 0.9f))
            << "the icon at " << slot.area.x << ", " << slot.area.y;
        // The whole slot can be searched, because the red, blue and yellow icons do not pass Ink.
        EXPECT_GT(Count(frame, slot.area, Ink), 40) << "the name at " << slot.area.x << ", " << slot.area.y;
    }
}

TEST_F(ElementSheet, AnOutlineBoxesEverySlotAndMarksTheSelectedElement) {
    DrawSheet(false, "framework.png");
    // Created once the sheet is up, and given its titles before the step below, in which it draws.
    Outliner& outliner = Platform::SceneObject::Create("Outliner").AddComponent<Outliner>();
    outliner.menuTitle = "Sheet";
    outliner.selectedTitle = "Button";
    Step(1);
    Platform::Image frame = Platform::ScreenCapture::Capture();
    WriteShot(frame, "outlines.png");
    auto pure = [](Color want) {
        // The colour is captured by value, since the parameter is gone by the time the returned
        // test runs. The lamp's blue does not pass for the outline's, as its green is 0.4 where
        // the outline's is 0.
        return [want](Color c) {
            return std::abs(c.r - want.r) < 0.1f && std::abs(c.g - want.g) < 0.1f &&
                   std::abs(c.b - want.b) < 0.1f;
        };
    };
    const Color outlineRed{1.0f, 0.0f, 0.0f, 1.0f};
    const Color outlineYellow{1.0f, 0.92f, 0.016f, 1.0f};
    const Color outlineBlue{0.0f, 0.0f, 1.0f, 1.0f};
    struct Edge {
        Rect slot;
        Color colour;
        const char* what;
    };
    // Three cases are covered: red for the selected element, yellow for the first slot of another,
    // and blue for a later slot.
    for (const Edge& edge : {Edge{Cell(ButtonCell), outlineRed, "the selected element's first slot"},
                             Edge{Cell(LabelCell), outlineYellow, "another element's first slot"},
                             Edge{ListSlot(InventoryCell, 0), outlineYellow, "a list's first slot"},
                             Edge{ListSlot(InventoryCell, 1), outlineBlue, "a list's second slot"}}) {
        // A band three pixels deep across the slot's edge, from one pixel outside, with 2 cut from
        // each end to avoid the corners. The button's band is 140 long and needs about 112
        // matching pixels, so a single line passes even if it lies a pixel off.
        Rect top{edge.slot.x + 2.0f, edge.slot.y - 1.0f, edge.slot.width - 4.0f, 3.0f};
        Rect left{edge.slot.x - 1.0f, edge.slot.y + 2.0f, 3.0f, edge.slot.height - 4.0f};
        EXPECT_GT(Count(frame, top, pure(edge.colour)), static_cast<int>(top.width * 0.8f)) << edge.what;
        EXPECT_GT(Count(frame, left, pure(edge.colour)), static_cast<int>(left.height * 0.8f)) << edge.what;
        // Begins 4 pixels in, past the line, where a single pixel of the outline's colour fails:
        // the box must not be filled.
        Rect inside{edge.slot.x + 4.0f, edge.slot.y + 4.0f, edge.slot.width - 8.0f, edge.slot.height - 8.0f};
        EXPECT_EQ(Count(frame, inside, pure(edge.colour)), 0) << "only the edges of " << edge.what;
    }
}

TEST_F(ElementSheet, OnACanvasEachKindAnswersForTheControlsItDrives) {
    DrawSheet(true, "canvas.png");
    Menu& sheet = *PlayerMenus::GetMenuWithName("Sheet");
    // The running menu's own canvas, not the template, so the objects found below are those the
    // elements drive.
    Platform::Canvas* canvas = sheet.RuntimeCanvas();
    ASSERT_NE(canvas, nullptr);
    auto control = [canvas](int id) -> Platform::SceneObject* {
        // Inactive objects are searched too, so a control that is switched off is still found. The
        // loop below asks for the second profile slot although there is one profile.
        for (ConstantID* tag :
             canvas->Owner().GetComponentsInChildren<ConstantID>(Platform::IncludeInactive::Yes)) {
            if (tag->constantID == id) {
                return &tag->Owner();
            }
        }
        return nullptr;
    };
    // Indexed by Kind, so the order must follow the enum and the words must match the titles set
    // in SheetMenu.
    const char* titles[KindCount] = {"Button", "Label",    "Toggle",   "Slider",     "Cycle",     "Input",
                                     "Timer",  "Drag",     "Graphic",  "Crafting",   "Inventory", "Journal",
                                     "Saves",  "Profiles", "Dialogue", "Interaction"};
    for (int kind = 0; kind < KindCount; kind++) {
        if (kind == DragCell) {
            continue;
        }
        // These kinds have two controls, with IDs one apart. Crafting is not among them, as it was
        // given a single slot.
        bool isList = kind == InventoryCell || kind == SavesCell || kind == ProfilesCell ||
                      kind == DialogueCell || kind == InteractionCell;
        for (int slot = 0; slot < (isList ? 2 : 1); slot++) {
            Platform::SceneObject* object = control(ControlID(kind, slot));
            ASSERT_NE(object, nullptr) << titles[kind];
            // Asked in both directions: from the control's object to the element that drives it,
            // then from the element by ID alone, with no object given.
            MenuElement* found = sheet.GetElementWithSceneObject(object);
            ASSERT_NE(found, nullptr) << titles[kind] << " slot " << slot;
            EXPECT_EQ(found->title, titles[kind]) << "slot " << slot;
            EXPECT_TRUE(found->ReferencesObjectOrID(nullptr, ControlID(kind, slot)))
                << "by its constant ID too";
        }
    }
    EXPECT_EQ(sheet.GetElementWithSceneObject(&canvas->Owner()), nullptr) << "no element drives the canvas";
    EXPECT_FALSE(sheet.GetElementWithName("Drag")->ReferencesObjectOrID(&canvas->Owner(), 0))
        << "a drag has no control";
    // Made outside any menu and never passed to place, so it has been given no linked ID.
    MenuLabel unlinked;
    EXPECT_FALSE(unlinked.ReferencesObjectOrID(nullptr, 0)) << "an ID of 0 links nothing";
}

} // namespace
