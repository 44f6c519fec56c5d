#include "platform/render/frame_record.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Platform {

void DrawFingerprint::Add(float value) {
    Add(uint64_t{std::bit_cast<uint32_t>(value)});
}

void DrawFingerprint::Add(const Color& color) {
    Add(color.r);
    Add(color.g);
    Add(color.b);
    Add(color.a);
}

void DrawFingerprint::Add(const Matrix4x4& matrix) {
    AddBytes(&matrix[0][0], sizeof(float) * 16);
}

void DrawFingerprint::Add(std::string_view text) {
    Add(uint64_t{text.size()});
    AddBytes(text.data(), text.size());
}

void DrawFingerprint::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t whole = size / 8 * 8;
    for (size_t i = 0; i < whole; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        Add(word);
    }
    if (whole < size) {
        uint64_t rest = 0;
        std::memcpy(&rest, bytes + whole, size - whole);
        Add(rest ^ (uint64_t{size - whole} << 56));
    }
}

PixelArea PixelArea::Union(const PixelArea& other) const {
    if (other.Empty()) {
        return *this;
    }
    if (Empty()) {
        return other;
    }
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

PixelArea PixelArea::Intersection(const PixelArea& other) const {
    PixelArea both{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
                   std::min(y1, other.y1)};
    return both.Empty() ? PixelArea{} : both;
}

PixelArea PixelArea::Around(const Rect& rect) {
    return {static_cast<int>(std::floor(rect.xMin())), static_cast<int>(std::floor(rect.yMin())),
            static_cast<int>(std::ceil(rect.xMax())), static_cast<int>(std::ceil(rect.yMax()))};
}

void FrameRecord::Reset(Vector2Int screen) {
    steps.clear();
    sent = 0;
    vertices.clear();
    batches.clear();
    batchPrints.clear();
    batchSteps.clear();
    matrices.clear();
    cameras.clear();
    slots.clear();
    layout = DrawFingerprint();
    screenArea = {0, 0, screen.x, screen.y};
    viewport = screenArea;
    reach = 0;
    layout.Add(uint64_t(screen.x) << 32 ^ uint64_t(screen.y));
}

void FrameRecord::ClearScreen() {
    steps.push_back({.kind = StepKind::ClearScreen});
    viewport = screenArea;
    layout.Add(uint64_t{1});
}

void FrameRecord::BindScreen() {
    steps.push_back({.kind = StepKind::BindScreen});
    viewport = screenArea;
    layout.Add(uint64_t{2});
}

void FrameRecord::BeginCamera(const CameraView& camera) {
    steps.push_back({.kind = StepKind::Camera, .camera = static_cast<uint32_t>(cameras.size())});
    cameras.push_back(camera);
    // As the camera's drawing rounds its rectangle.
    Rect rect = camera.PixelRect();
    int x = static_cast<int>(std::lround(rect.x));
    int y = static_cast<int>(std::lround(rect.y));
    viewport = {x, y, x + static_cast<int>(std::lround(rect.width)),
                y + static_cast<int>(std::lround(rect.height))};
    layout.Add(uint64_t{3});
    layout.AddBytes(&viewport, sizeof(viewport));
    layout.Add(static_cast<uint64_t>(camera.clear));
    layout.Add(camera.background);
}

void FrameRecord::AddQuads(const Matrix4x4& viewProjection, std::span<const Vertex> quadVertices,
                           std::span<const QuadBatch> quadBatches) {
    if (quadBatches.empty()) {
        return;
    }
    auto firstQuad = static_cast<uint32_t>(vertices.size() / 4);
    auto step = static_cast<uint32_t>(steps.size());
    steps.push_back({.kind = StepKind::Quads,
                     .firstBatch = static_cast<uint32_t>(batches.size()),
                     .batchCount = static_cast<uint32_t>(quadBatches.size()),
                     .matrix = static_cast<uint32_t>(matrices.size()),
                     .viewport = viewport});
    matrices.push_back(viewProjection);
    vertices.insert(vertices.end(), quadVertices.begin(), quadVertices.end());
    layout.Add(uint64_t{4} << 32 ^ quadBatches.size());
    for (QuadBatch batch : quadBatches) {
        DrawFingerprint print;
        print.Add(viewProjection);
        print.AddBytes(&viewport, sizeof(viewport));
        print.Add(batch.texture->Version());
        batch.material->AddTo(print);
        print.AddBytes(quadVertices.data() + size_t{batch.firstQuad} * 4,
                       size_t{batch.quads} * 4 * sizeof(Vertex));
        batchPrints.push_back(print.Value());
        batchSteps.push_back(step);
        batch.firstQuad += firstQuad;
        batches.push_back(batch);
    }
}

void FrameRecord::AddMesh(Mesh& mesh, const Matrix4x4& viewProjection, const Matrix4x4& model,
                          std::span<const Material* const> materials) {
    steps.push_back({.kind = StepKind::Mesh,
                     .matrix = static_cast<uint32_t>(matrices.size()),
                     .firstSlot = static_cast<uint32_t>(slots.size()),
                     .slotCount = static_cast<uint32_t>(materials.size()),
                     .mesh = &mesh,
                     .viewport = viewport});
    matrices.push_back(viewProjection);
    matrices.push_back(model);
    slots.insert(slots.end(), materials.begin(), materials.end());
    // Meshes test and write depth, so any change to one draws the whole frame again.
    layout.Add(uint64_t{5});
    layout.Add(mesh.Version());
    layout.Add(viewProjection);
    layout.Add(model);
    for (const Material* material : materials) {
        if (material != nullptr) {
            material->AddTo(layout);
        } else {
            layout.Add(uint64_t{0});
        }
    }
}

void FrameRecord::PostProcess(const Material& material, int reachPixels) {
    steps.push_back({.kind = StepKind::PostProcess, .material = &material});
    viewport = screenArea;
    reach = std::max(reach, reachPixels);
    layout.Add(uint64_t{6} << 32 ^ static_cast<uint64_t>(reachPixels));
    material.AddTo(layout);
}

PixelArea FrameRecord::BatchArea(size_t index) const {
    const Step& step = steps[batchSteps[index]];
    const Matrix4x4& matrix = matrices[step.matrix];
    const QuadBatch& batch = batches[index];
    const PixelArea& port = step.viewport;
    float width = static_cast<float>(port.x1 - port.x0);
    float height = static_cast<float>(port.y1 - port.y0);
    Rect covered;
    bool first = true;
    const Vertex* vertex = vertices.data() + size_t{batch.firstQuad} * 4;
    for (size_t i = 0; i < size_t{batch.quads} * 4; ++i, ++vertex) {
        Vector4 clip = matrix * Vector4(vertex->position[0], vertex->position[1], vertex->position[2], 1.0f);
        // Behind the eye a corner has no place on the screen: the whole viewport may change.
        if (!(clip.w > 1e-6f)) {
            return port;
        }
        float x = static_cast<float>(port.x0) + (clip.x / clip.w * 0.5f + 0.5f) * width;
        float y = static_cast<float>(port.y0) + (clip.y / clip.w * 0.5f + 0.5f) * height;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            return port;
        }
        covered = first ? Rect::MinMax(x, y, x, y)
                        : Rect::MinMax(std::min(covered.xMin(), x), std::min(covered.yMin(), y),
                                       std::max(covered.xMax(), x), std::max(covered.yMax(), y));
        first = false;
    }
    return PixelArea::Around(covered).Intersection(port);
}

void FrameRecord::ChangesFrom(const FrameRecord& shown, std::vector<PixelArea>& areas) const {
    areas.clear();
    if (Layout() != shown.Layout() || batchPrints.size() != shown.batchPrints.size()) {
        areas.push_back(screenArea);
        return;
    }
    for (size_t i = 0; i < batchPrints.size(); ++i) {
        if (batchPrints[i] == shown.batchPrints[i]) {
            continue;
        }
        // A pixel of margin for rounding at the edges.
        PixelArea changed = BatchArea(i).Union(shown.BatchArea(i)).Grown(1).Intersection(screenArea);
        if (!changed.Empty()) {
            areas.push_back(changed);
        }
    }
    // Areas that overlap, or nearly fill the rectangle around both, are drawn as one.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < areas.size() && !merged; ++a) {
            for (size_t b = a + 1; b < areas.size() && !merged; ++b) {
                PixelArea both = areas[a].Union(areas[b]);
                if (!areas[a].Intersection(areas[b]).Empty() ||
                    both.Size() * 4 <= (areas[a].Size() + areas[b].Size()) * 5) {
                    areas[a] = both;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
            }
        }
    }
    // Each area draws the record again: past a few, the two whose rectangle adds the fewest pixels to
    // what they cover are drawn as one, until few enough are left.
    constexpr size_t MostAreas = 6;
    while (areas.size() > MostAreas) {
        size_t bestA = 0;
        size_t bestB = 1;
        int64_t bestCost = -1;
        for (size_t a = 0; a < areas.size(); ++a) {
            for (size_t b = a + 1; b < areas.size(); ++b) {
                int64_t cost = areas[a].Union(areas[b]).Size() - areas[a].Size() - areas[b].Size();
                if (bestCost < 0 || cost < bestCost) {
                    bestA = a;
                    bestB = b;
                    bestCost = cost;
                }
            }
        }
        areas[bestA] = areas[bestA].Union(areas[bestB]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
        JoinOverlapping(areas);
    }
}

void JoinOverlapping(std::vector<PixelArea>& areas) {
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t a = 0; a < areas.size() && !joined; ++a) {
            for (size_t b = a + 1; b < areas.size() && !joined; ++b) {
                if (!areas[a].Intersection(areas[b]).Empty()) {
                    areas[a] = areas[a].Union(areas[b]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                }
            }
        }
    }
}

} // namespace Platform
