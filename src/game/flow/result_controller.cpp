/*
 * Runs the result screen as one timed task. The first frame hides the controls and the full-score
 * art; the task then fills the disk slots from the inventory, uncovers the screen, fades the slots
 * in one after another and counts the transferred ones. A count equal to the VK maximum puts the
 * full-score show before the end and share controls. vkCount carries the tally between these
 * steps, and isPlayable keeps both click handlers inert until the task is through and again once
 * the player has chosen to end.
 */
#include "game/flow/result_controller.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "game/flow/flow_helpers.h"
#include "game/services/fade_canvas.h"
#include "game/services/share_system.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/sound.h"
#include "platform/base/log.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include <string>

namespace Quorrin {

using Platform::Task;
using Status = DiskNode::DiskStatus;

void DiskResult::Describe(Platform::Type<DiskResult>& type) {
    FIELDS(type, noHaveDiskRend, havingDiskRend, vkRend);
}
DEFINE_TYPE(DiskResult)

Platform::SpriteRenderer* DiskResult::ResultRend() const {
    // Transferred, which is also the initial diskStatus, reaches the VK renderer through the
    // default case. The result is null when the chosen field is unset, so callers test it.
    switch (diskStatus) {
    case Status::InPossession:
        return havingDiskRend.Get();
    case Status::NotInPossession:
        return noHaveDiskRend.Get();
    default:
        return vkRend.Get();
    }
}

// Stores the status first, because ResultRend reads it to choose the one renderer that stays
// active. That renderer is then made transparent, so that ResultDisplay can fade it in at its
// turn. For InPossession, havingDiskRend stays active at alpha 0 and the other two are switched
// off.
void DiskResult::SetDiskResultView(Status status) {
    diskStatus = status;
    for (const Platform::Ref<Platform::SpriteRenderer>& renderer : {noHaveDiskRend, havingDiskRend, vkRend}) {
        if (renderer) {
            renderer->Owner().SetActive(renderer.Get() == ResultRend());
        }
    }
    if (Platform::SpriteRenderer* shown = ResultRend()) {
        FadeAlpha(*shown, 0.0f, 0.0f);
    }
}

void ResultController::Describe(Platform::Type<ResultController>& type) {
    FIELDS(type, fadeCanvas, results, countSound, completeDiskSound, completeRibbonSound, vkCountText,
           shareButtonImage, endButtonGroup, ribbonRectTr, completeText, completeDisk, shareSystem,
           constantVars);
    METHODS(type, OnClickEndButton, OnClickShareButton);
}
DEFINE_TYPE(ResultController)

namespace {

void TurnMenu(const char* title, bool on) {
    if (Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(title)) {
        if (on) {
            menu->TurnOn(true);
        } else {
            menu->TurnOff(true);
        }
    }
}

/// A disk's status from its status variable, named by the disk's property 1; a disk without either
/// counts as never found.
Status StatusOfDisk(const Tovel::InvItem& disk) {
    Tovel::InvVar* property = disk.GetProperty(1);
    // A missing property gives a null variable, so the one test below covers it and a failed
    // lookup alike.
    Tovel::GVar* variable = property ? Tovel::GlobalVariables::GetVariable(property->TextValue()) : nullptr;
    if (!variable) {
        Platform::Log::Error("The disk '{}' names no status variable; it counts as not found.", disk.label);
        return Status::NotInPossession;
    }
    return static_cast<Status>(variable->IntegerValue());
}

} // namespace

void ResultController::OnFirstFrame() {
    if (vkCountText) {
        vkCountTextRectTr = vkCountText->GetComponent<Platform::RectTransform>();
        if (vkCountTextRectTr) {
            vkCountRest = vkCountTextRectTr->anchoredPosition;
        }
    }
    if (fadeCanvas) {
        fadeCanvas->SetAlpha(1.0f);
    }
    if (shareButtonImage) {
        FadeAlpha(*shareButtonImage, 0.0f, 0.0f);
    }
    if (endButtonGroup) {
        FadeAlpha(*endButtonGroup, 0.0f, 0.0f);
    }
    if (completeDisk) {
        FadeAlpha(*completeDisk, 0.0f, 0.0f);
    }
    if (completeText) {
        FadeAlpha(*completeText, 0.0f, 0.0f);
    }
    if (ribbonRectTr) {
        Platform::Vector2 size = ribbonRectTr->Size();
        // The width must be read before it is set to 0 below: ShowFullScore widens the ribbon back
        // to this value.
        ribbonWidth = size.x;
        ribbonRectTr->SetSize({0.0f, size.y});
    }
    StartTask(ResultDisplay());
}

void ResultController::ShowCount() {
    if (vkCountText) {
        vkCountText->text = std::to_string(vkCount);
    }
}

// Pairs disks and slots by position. With 3 slots and 5 disks, the first three disks are shown and
// the last two are each logged, which is why the loop goes on instead of stopping. Without an
// inventory the slots stay as they are.
void ResultController::SetResults() {
    Tovel::InventoryManager* inventory = Tovel::KickStarter::inventoryManager();
    if (!inventory) {
        return;
    }
    size_t slot = 0;
    for (Tovel::InvItem* disk : inventory->GetItemsInCategory(DiskCategory)) {
        if (slot >= results.size()) {
            Platform::Log::Error("No DiskResult slot is left for the disk '{}'; it is not shown.",
                                 disk->label);
            continue;
        }
        // The index moves on even when the slot is null, so an unset slot uses up its disk and the
        // later disks keep their places.
        DiskResult* result = results[slot++].Get();
        if (result) {
            result->SetDiskResultView(StatusOfDisk(*disk));
        }
    }
}

void ResultController::AddVkCount() {
    if (countSound) {
        countSound->Play();
    }
    ++vkCount;
    ShowCount();
    if (vkCountTextRectTr) {
        Platform::Ref<Platform::RectTransform> rect = vkCountTextRectTr;
        Platform::Vector2 at = vkCountRest;
        // A hop in place: up and back down to where it rests.
        Platform::TweenFloat([] { return 0.0f; },
                             [rect, at](float t) {
                                 // A parabola that is 0 at both ends and peaks at 20 halfway: t =
                                 // 0.25 gives 15, t = 0.5 gives 20, t = 1 gives 0. The tween is
                                 // linear because the curve already shapes the hop.
                                 float height = 20.0f * 4.0f * t * (1.0f - t);
                                 rect->anchoredPosition = {at.x, at.y + height};
                             },
                             1.0f, 0.05f, rect->Life())
            .SetEase(Platform::Ease::Linear);
    }
}

// The count restarts at 0 and the slots are filled while the screen is still covered, so neither
// change is seen. For slots that are transferred, held and transferred, the counter ends at 2.
Task<> ResultController::ResultDisplay() {
    TurnMenu("Dummy", true);
    vkCount = 0;
    ShowCount();
    SetResults();
    co_await Platform::Delay(1000);
    if (fadeCanvas) {
        fadeCanvas->FadeOut(3.0f);
    }
    co_await Platform::Delay(4000);
    // The slots are authored and stay for the screen's life; a missing one is skipped.
    for (size_t i = 0; i < results.size(); ++i) {
        DiskResult* result = results[i].Get();
        if (!result) {
            continue;
        }
        if (Platform::SpriteRenderer* shown = result->ResultRend()) {
            FadeAlpha(*shown, 1.0f, 0.2f);
        }
        // Only a transferred disk scores; a held or unfound one just fades in and takes the same
        // wait.
        if (result->GetDiskStatus() == Status::Transferred) {
            AddVkCount();
        }
        co_await Platform::Delay(100);
    }
    co_await Platform::Delay(1000);
    Tovel::GVar* maximum = constantVars ? constantVars->GetVariable(VK_MAX_ID) : nullptr;
    if (!maximum) {
        Platform::Log::Error(
            "The result screen has no VK maximum (variable {}); the full score is not shown.", VK_MAX_ID);
    } else if (vkCount == maximum->IntegerValue()) {
        // Awaited, so the end and share controls stay hidden until the whole show is over. The
        // test above is for equality: with a maximum of 5, a count of 4 goes straight to the
        // controls.
        co_await ShowFullScore();
    }
    if (endButtonGroup) {
        // Not awaited, so this fade runs beside the share button's, which has the same length.
        FadeAlpha(*endButtonGroup, 1.0f, 0.5f);
    }
    if (shareButtonImage) {
        co_await FadeAlpha(*shareButtonImage, 1.0f, 0.5f);
    }
    // Set last, so that a tap on a control that is still fading in does nothing.
    isPlayable = true;
}

Task<> ResultController::ShowFullScore() {
    if (completeDiskSound) {
        completeDiskSound->Play();
    }
    // With the sine ease-in, alpha follows 2 * (1 - cos(t * pi / 2)) and passes 1 at two thirds of
    // the fade.
    if (completeDisk) {
        // Toward 2, not 1: the disk is fully opaque before the fade ends.
        co_await FadeAlpha(*completeDisk, 2.0f, 1.0f).SetEase(Platform::Ease::InSine);
    }
    co_await Platform::Delay(200);
    if (completeRibbonSound) {
        completeRibbonSound->Play();
    }
    co_await Platform::Delay(100);
    if (ribbonRectTr) {
        // The tween starts from the current width, 0 since the first frame, and reads the height
        // anew at each step. OutBack carries the width a little past ribbonWidth before it
        // settles. The tween is not awaited, so the text's wait starts along with it.
        Platform::Ref<Platform::RectTransform> ribbon = ribbonRectTr;
        Platform::TweenFloat([ribbon] { return ribbon->Size().x; },
                             [ribbon](float width) {
                                 ribbon->SetSize({width, ribbon->Size().y});
                             },
                             ribbonWidth, 1.0f, ribbon->Life())
            .SetEase(Platform::Ease::OutBack);
    }
    co_await Platform::Delay(700);
    if (completeText) {
        co_await FadeAlpha(*completeText, 1.0f, 0.3f);
    }
    co_await Platform::Delay(2000);
}

void ResultController::OnClickEndButton() {
    if (!isPlayable) {
        return;
    }
    // Cleared before the routine starts, so a second tap cannot start it again and the share
    // button goes dead too.
    isPlayable = false;
    StartTask(EndRoutine());
}

Task<> ResultController::EndRoutine() {
    if (fadeCanvas) {
        fadeCanvas->FadeIn(3.0f);
    }
    co_await Platform::Delay(4000);
    // Undoes the TurnOn at the start of ResultDisplay, and has to come before the scene change.
    TurnMenu("Dummy", false);
    ChangeScene(0);
}

void ResultController::OnClickShareButton() {
    if (!isPlayable || !shareSystem) {
        return;
    }
    // The callbacks hold their own reference to the button instead of this controller, and test it
    // each time they run. One makes the button transparent and the other brings it back in opaque
    // white. Sharing leaves isPlayable set, so the player can still end or share again.
    Platform::Ref<Platform::UiImage> button = shareButtonImage;
    shareSystem->ShareResult(
        [button] {
            if (button) {
                button->color = Platform::Color::Clear();
            }
        },
        [button] {
            if (button) {
                button->color = Platform::Color::White();
            }
        });
}

} // namespace Quorrin
