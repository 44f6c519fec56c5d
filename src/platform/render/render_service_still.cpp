#include "platform/render/render_service.h"

#include "platform/render/render_target.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace Platform {

RenderService::StillUse RenderService::PlanStill() {
    using Kind = FrameRecord::StepKind;
    // The batches before the first that changes draw what they drew for the picture shown.
    size_t first = 0;
    size_t count = record.batchPrints.size();
    StillUse::Kind before = lastStill;
    lastStill = StillUse::Kind::None;
    if (record.Layout() != shown.Layout() || shown.batchPrints.size() != count) {
        lastSplit = 0;
        return {};
    }
    while (first < count && record.batchPrints[first] == shown.batchPrints[first]) {
        ++first;
    }
    // The kept picture is colour alone, taken before any post-processing: with a mesh, which tests depth,
    // or with nothing still under the pass, the frame is drawn as it always is.
    auto fits = [&](size_t split) {
        if (split == 0 || split >= count || record.steps.empty() ||
            record.steps.front().kind != Kind::ClearScreen) {
            return false;
        }
        return std::ranges::none_of(record.steps, [&](const FrameRecord::Step& step) {
            return step.kind == Kind::Mesh ||
                   (step.kind == Kind::PostProcess &&
                    static_cast<size_t>(&step - record.steps.data()) <= record.batchSteps[split]);
        });
    };
    // The kept picture holds the still layers over the whole screen, so it serves wherever the frame
    // changes.
    if (stillPicture && fits(stillSplit)) {
        if (PrefixPrint(record, stillSplit) == stillPrint) {
            lastStill = StillUse::Kind::Copy;
            return {StillUse::Kind::Copy, stillSplit};
        }
        // A layer under the split that changes now and then, kept layers as the picture shown has them,
        // changes them only where the frame changes: redrawn there, the kept picture holds them as they
        // are now. One that goes on changing is not mended again frame after frame.
        if (before != StillUse::Kind::Mend && PrefixPrint(shown, stillSplit) == stillPrint) {
            lastStill = StillUse::Kind::Mend;
            return {StillUse::Kind::Mend, stillSplit};
        }
    }
    if (!fits(first)) {
        lastSplit = 0;
        return {};
    }
    // Kept once the same layers stay still under a change for two frames running: one that moves about
    // the stack would pay for a whole screen of them each frame and use none.
    uint64_t print = PrefixPrint(record, first);
    bool twice = first == lastSplit && print == lastSplitPrint;
    lastSplit = first;
    lastSplitPrint = print;
    if (!twice) {
        return {};
    }
    lastStill = StillUse::Kind::Keep;
    return {StillUse::Kind::Keep, first};
}

uint64_t RenderService::PrefixPrint(const FrameRecord& frame, size_t split) {
    DrawFingerprint print;
    print.Add(frame.Layout());
    for (size_t index = 0; index < split; ++index) {
        print.Add(frame.batchPrints[index]);
    }
    return print.Value();
}

void RenderService::KeepOrCopyStill(StillUse still, size_t splitStep, std::span<const PixelArea> clips) {
    if (still.kind == StillUse::Kind::Copy) {
        stats.keptBatches = static_cast<int>(still.split);
    } else {
        DrawStillPicture(splitStep, still.split,
                         still.kind == StillUse::Kind::Mend ? clips : std::span<const PixelArea>());
        stillSplit = still.split;
        stillPrint = PrefixPrint(record, still.split);
    }
    for (const PixelArea& clip : clips) {
        stillPicture->CopyArea(*screen, clip.x0, clip.y0, clip.x1, clip.y1);
    }
}

void RenderService::DrawStillPicture(size_t splitStep, size_t split, std::span<const PixelArea> clips) {
    if (!stillPicture || stillPicture->Width() != screen->Width() ||
        stillPicture->Height() != screen->Height()) {
        stillPicture = std::make_unique<RenderTarget>(
            RenderTarget::ColorOnly(screen->Width(), screen->Height(), FilterMode::Point));
    }
    // The steps up to the split, drawn as a whole frame draws them, over each area in turn; no mesh and no
    // pass comes before it.
    stillPicture->Bind();
    PixelArea whole{0, 0, screen->Width(), screen->Height()};
    std::span<const PixelArea> areas = clips.empty() ? std::span(&whole, 1) : clips;
    for (const PixelArea& area : areas) {
        const PixelArea* clip = clips.empty() ? nullptr : &area;
        Rect within = Rect::MinMax(static_cast<float>(area.x0), static_cast<float>(area.y0),
                                   static_cast<float>(area.x1), static_cast<float>(area.y1));
        for (size_t index = 0; index <= splitStep; ++index) {
            const FrameRecord::Step& step = record.steps[index];
            switch (step.kind) {
            case FrameRecord::StepKind::ClearScreen:
                if (!CoveredByNextCamera(index)) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
                    glClearColor(0, 0, 0, 1);
                    glClear(GL_COLOR_BUFFER_BIT);
                }
                break;
            case FrameRecord::StepKind::Camera:
                BeginCamera(record.cameras[step.camera], &within);
                break;
            case FrameRecord::StepKind::Quads: {
                size_t to = index == splitStep ? split : step.firstBatch + step.batchCount;
                DrawQuadsStep(step, clip, step.firstBatch, to);
                break;
            }
            case FrameRecord::StepKind::BindScreen:
            case FrameRecord::StepKind::Mesh:
            case FrameRecord::StepKind::PostProcess:
                break;
            }
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Platform
