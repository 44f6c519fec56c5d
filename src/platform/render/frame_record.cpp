/*
 * Records a frame as a list of steps and works out which parts of the screen differ from the
 * record shown before. Reset starts a record; the recording calls then append steps, keep the
 * current viewport and fold into one layout fingerprint whatever must redraw the whole screen when
 * it changes. Quad batches are kept out of that fingerprint except for their number: each has its
 * own prints, step and shown texture part in arrays that share one index. ChangesFrom compares
 * layouts first, then batches pair by pair, and turns the differences into a short list of pixel
 * areas.
 */
#include "platform/render/frame_record.h"

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace Platform {
namespace {

// Stands for no limit while staying finite. ShownCorners looks for it in xMin to take a quad
// whole.
constexpr float Unbounded = 1.0e30f;

/// How far a pixel's step across or up the screen moves through `quad`'s texture, at most, in each of the
/// texture's two directions; nothing for a quad not drawn flat and square on, whose steps vary.
std::optional<Vector2> TexturePerPixel(const Vertex* quad, const Matrix4x4& matrix, const PixelArea& port) {
    // Holds corners 0, 1 and 3: the origin and the ends of the sides along u and v.
    Vector2 screen[3];
    for (int i = 0; i < 3; ++i) {
        int corner = i == 2 ? 3 : i;
        Vector4 clip = matrix * Vector4(quad[corner].position[0], quad[corner].position[1],
                                        quad[corner].position[2], 1.0f);
        // With w at 1 there is no perspective divide, so one step holds for the whole quad.
        if (std::abs(clip.w - 1.0f) > 1e-4f) {
            return std::nullopt;
        }
        // Clip space spans 2 units across the viewport, hence the half. The viewport's origin is
        // left out because only differences between corners are used.
        screen[i] = {clip.x * 0.5f * static_cast<float>(port.x1 - port.x0),
                     clip.y * 0.5f * static_cast<float>(port.y1 - port.y0)};
    }
    // The quad's sides along u and along v, on the screen; the inverse of their matrix takes a step on the
    // screen to a step in the texture.
    float du = quad[1].texCoord[0] - quad[0].texCoord[0];
    float dv = quad[3].texCoord[1] - quad[0].texCoord[1];
    Vector2 alongU = screen[1] - screen[0];
    Vector2 alongV = screen[2] - screen[0];
    float determinant = alongU.x * alongV.y - alongV.x * alongU.y;
    // Written as a negation so that NaN is refused along with a quad squashed to a line or a
    // point.
    if (!(std::abs(determinant) > 1e-6f)) {
        return std::nullopt;
    }
    // d(u, v)/d(x, y) = diag(du, dv) * inverse([alongU alongV]).
    float uPerX = du * alongV.y / determinant;
    float uPerY = -du * alongV.x / determinant;
    float vPerX = -dv * alongU.y / determinant;
    float vPerY = dv * alongU.x / determinant;
    // The sums bound a move of one pixel along both axes at once. An upright quad of 100 by 50
    // pixels showing the whole texture has a determinant of 5000, giving 50 / 5000 = 0.01 in u and
    // 100 / 5000 = 0.02 in v.
    Vector2 step{std::abs(uPerX) + std::abs(uPerY), std::abs(vPerX) + std::abs(vPerY)};
    if (!std::isfinite(step.x) || !std::isfinite(step.y)) {
        return std::nullopt;
    }
    return step;
}

/// Where drawing `quads` of `texture` through `material` can change a pixel, in texture coordinates:
/// blended by its alpha through a shader that is clear wherever the texture is, only its visible texels
/// and those a filter reads beside them, and as far around them as the shader reads; anything else,
/// anywhere. Textures that repeat reach past their edges.
Rect ShownPart(const Texture& texture, const Material& material, std::span<const Vertex> quads,
               const Matrix4x4& matrix, const PixelArea& port) {
    const Rect anywhere = Rect::MinMax(-Unbounded, -Unbounded, Unbounded, Unbounded);
    const Shader* shader = material.GetShader().get();
    // Each condition matters: opaque drawing writes clear texels too, a repeating texture shows
    // texels from beyond its edges, and a size of zero would divide by zero below.
    bool trims = shader != nullptr && shader->ClearWhereTextureIsClear() &&
                 material.blend != BlendMode::Opaque && texture.Wrap() == WrapMode::Clamp &&
                 texture.Width() > 0 && texture.Height() > 0;
    if (!trims) {
        return anywhere;
    }
    const TexelArea& visible = texture.Visible();
    if (visible.Empty()) {
        // ShownCorners finds no part of a quad inside an empty rectangle, so such a batch covers
        // no pixels.
        return {};
    }
    auto width = static_cast<float>(texture.Width());
    auto height = static_cast<float>(texture.Height());
    // One texel is added on each side for the filter: in a texture 64 wide, visible texels 10 to
    // 20 give 9/64 to 21/64.
    Rect shown =
        Rect::MinMax(static_cast<float>(visible.x0 - 1) / width, static_cast<float>(visible.y0 - 1) / height,
                     static_cast<float>(visible.x1 + 1) / width, static_cast<float>(visible.y1 + 1) / height);
    if (shader->ClearReachUniform().empty()) {
        return shown;
    }
    float reach = material.GetFloat(shader->ClearReachUniform(), 0.0f);
    // The negated test also catches NaN, for which no bound can be given.
    if (!(reach >= 0.0f && reach < 4096.0f)) {
        return anywhere;
    }
    // A pixel more than the shader's reach, for the rounding of its samples.
    reach = std::ceil(reach) + 1.0f;
    Vector2 most{0.0f, 0.0f};
    // One rectangle serves the whole batch, so the largest step among its quads counts, and a
    // single quad without a fixed step gives up trimming for them all.
    for (size_t first = 0; first + 4 <= quads.size(); first += 4) {
        std::optional<Vector2> step = TexturePerPixel(quads.data() + first, matrix, port);
        if (!step) {
            return anywhere;
        }
        most = {std::max(most.x, step->x), std::max(most.y, step->y)};
    }
    // The reach is in pixels and is turned into texture units here: a reach of 2.3 becomes 4
    // pixels, and at 0.01 per pixel the part grows by 0.04 on each side.
    return Rect::MinMax(shown.xMin() - most.x * reach, shown.yMin() - most.y * reach,
                        shown.xMax() + most.x * reach, shown.yMax() + most.y * reach);
}

/// The corners of the part of a sprite's quad that shows `shown` of its texture, in the order the batcher
/// writes a quad (its rectangle's corners from the bottom left, counter-clockwise, each with the matching
/// corner of its texture's rectangle). False when none of the quad shows; a quad of another shape is
/// taken whole.
bool ShownCorners(const Vertex* quad, const Rect& shown, Vector3 (&corners)[4]) {
    // Filled in before any test, so that the early returns of true leave the whole quad in place.
    for (int i = 0; i < 4; ++i) {
        corners[i] = Vector3(quad[i].position[0], quad[i].position[1], quad[i].position[2]);
    }
    if (shown.xMin() <= -Unbounded) {
        return true;
    }
    float u0 = quad[0].texCoord[0];
    float u1 = quad[1].texCoord[0];
    float v0 = quad[0].texCoord[1];
    float v1 = quad[3].texCoord[1];
    // Besides the shape, this makes sure that u1 - u0 and v1 - v0 are not zero, since both are
    // divisors below.
    bool rectangle = quad[2].texCoord[0] == u1 && quad[3].texCoord[0] == u0 && quad[1].texCoord[1] == v0 &&
                     quad[2].texCoord[1] == v1 && u0 != u1 && v0 != v1;
    Vector3 across = corners[1] - corners[0];
    Vector3 up = corners[3] - corners[0];
    // Zero when the fourth corner completes a parallelogram, the one shape for which positions
    // follow from u and v by plain scaling. The tolerance grows with the quad: 0.02 for a side of
    // 200.
    Vector3 skew = corners[2] - (corners[1] + up);
    float size = std::max({std::abs(across.x), std::abs(across.y), std::abs(up.x), std::abs(up.y), 1.0f});
    if (!rectangle || std::max({std::abs(skew.x), std::abs(skew.y), std::abs(skew.z)}) > size * 1e-4f) {
        return true;
    }
    // A mirrored sprite has u0 above u1, so the ends are put in order before they are cut to the
    // shown part.
    float su0 = std::max(std::min(u0, u1), shown.xMin());
    float su1 = std::min(std::max(u0, u1), shown.xMax());
    float sv0 = std::max(std::min(v0, v1), shown.yMin());
    float sv1 = std::min(std::max(v0, v1), shown.yMax());
    if (!(su0 < su1 && sv0 < sv1)) {
        return false;
    }
    // A copy, because corners[0] is overwritten while the lambda is still in use.
    Vector3 origin = corners[0];
    auto at = [&](float u, float v) {
        return origin + across * ((u - u0) / (u1 - u0)) + up * ((v - v0) / (v1 - v0));
    };
    // For a quad 10 wide with u from 0 to 1 and 0.25 to 0.75 shown, the corners land at 2.5 and
    // 7.5. A mirrored quad gets its corners in swapped order, which does no harm to QuadsArea, as
    // it takes only their bounds.
    corners[0] = at(su0, sv0);
    corners[1] = at(su1, sv0);
    corners[2] = at(su1, sv1);
    corners[3] = at(su0, sv1);
    return true;
}

} // namespace

// Compares bits, not values: 0.0 and -0.0 count as different, which at worst redraws something
// unchanged.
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
    // The length goes first so that "ab" then "c" is not folded as the same bytes as "a" then
    // "bc".
    Add(uint64_t{text.size()});
    AddBytes(text.data(), text.size());
}

void DrawFingerprint::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Whole words first, then the rest: 20 bytes make two words and 4 bytes left over. Copying
    // with memcpy avoids any demand on the data's alignment.
    size_t whole = size / 8 * 8;
    for (size_t i = 0; i < whole; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        Add(word);
    }
    if (whole < size) {
        uint64_t rest = 0;
        std::memcpy(&rest, bytes + whole, size - whole);
        // Mixing in the number of leftover bytes tells three zero bytes from four, which would
        // otherwise both give a zero word.
        Add(rest ^ (uint64_t{size - whole} << 56));
    }
}

PixelArea PixelArea::Union(const PixelArea& other) const {
    // An empty area is passed over, as its coordinates would otherwise stretch the result towards
    // a place where nothing is drawn.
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
    // Areas that miss each other give crossed edges, which are replaced by the plain empty area.
    return both.Empty() ? PixelArea{} : both;
}

// Rounds outwards so that partly covered pixels count: 10.2 to 19.1 becomes 10 to 20.
PixelArea PixelArea::Around(const Rect& rect) {
    return {static_cast<int>(std::floor(rect.xMin())), static_cast<int>(std::floor(rect.yMin())),
            static_cast<int>(std::ceil(rect.xMax())), static_cast<int>(std::ceil(rect.yMax()))};
}

// Has to run before anything is recorded, since it sets the screen area and viewport that later
// calls use. Clearing the vectors keeps their storage for the next frame.
void FrameRecord::Reset(Vector2Int screen) {
    steps.clear();
    sent = 0;
    vertices.clear();
    batches.clear();
    batchPrints.clear();
    batchSteps.clear();
    batchSurfaces.clear();
    batchShown.clear();
    matrices.clear();
    cameras.clear();
    slots.clear();
    layout = DrawFingerprint();
    screenArea = {0, 0, screen.x, screen.y};
    viewport = screenArea;
    reach = 0;
    // The size is part of the layout, so a resized screen is drawn again in full.
    layout.Add(uint64_t(screen.x) << 32 ^ uint64_t(screen.y));
}

void FrameRecord::ClearScreen() {
    steps.push_back({.kind = StepKind::ClearScreen});
    viewport = screenArea;
    // Each kind of step folds in its own tag, 1 to 6, so a frame made of other kinds of step gets
    // another layout.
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
    // A change of rectangle, clear mode or background redraws everything. The camera's pose is not
    // folded in here: it reaches the prints through the view-projection matrix given with quads
    // and meshes.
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
    // Where this call's quads will start in the shared vertex array, so it is read before the
    // vertices are appended.
    auto firstQuad = static_cast<uint32_t>(vertices.size() / 4);
    auto step = static_cast<uint32_t>(steps.size());
    steps.push_back({.kind = StepKind::Quads,
                     .firstBatch = static_cast<uint32_t>(batches.size()),
                     .batchCount = static_cast<uint32_t>(quadBatches.size()),
                     .matrix = static_cast<uint32_t>(matrices.size()),
                     .viewport = viewport});
    matrices.push_back(viewProjection);
    vertices.insert(vertices.end(), quadVertices.begin(), quadVertices.end());
    // The number of batches belongs to the layout, which lets ChangesFrom pair batches by index;
    // their contents do not.
    layout.Add(uint64_t{4} << 32 ^ quadBatches.size());
    for (QuadBatch batch : quadBatches) {
        DrawFingerprint print;
        print.Add(viewProjection);
        print.AddBytes(&viewport, sizeof(viewport));
        print.Add(batch.texture->Version());
        batch.material->AddTo(print);
        print.Add(uint64_t{batch.quads});
        // Taken before the vertices are added: it covers how the batch is drawn and its number of
        // quads. The print stored below also covers the vertices, so the two together tell moved
        // quads from a changed look.
        batchSurfaces.push_back(print.Value());
        print.AddBytes(quadVertices.data() + size_t{batch.firstQuad} * 4,
                       size_t{batch.quads} * 4 * sizeof(Vertex));
        batchPrints.push_back(print.Value());
        batchSteps.push_back(step);
        // Both this and the vertex print index the caller's span, so they come before firstQuad is
        // shifted to the shared array. With 30 quads already recorded, a batch at quad 5 moves to
        // 35.
        batchShown.push_back(
            ShownPart(*batch.texture, *batch.material,
                      quadVertices.subspan(size_t{batch.firstQuad} * 4, size_t{batch.quads} * 4),
                      viewProjection, viewport));
        batch.firstQuad += firstQuad;
        batches.push_back(batch);
    }
}

// The record keeps plain pointers to the mesh and materials and owns neither, so they must outlive
// its use.
void FrameRecord::AddMesh(Mesh& mesh, const Matrix4x4& viewProjection, const Matrix4x4& model,
                          std::span<const Material* const> materials) {
    steps.push_back({.kind = StepKind::Mesh,
                     .matrix = static_cast<uint32_t>(matrices.size()),
                     .firstSlot = static_cast<uint32_t>(slots.size()),
                     .slotCount = static_cast<uint32_t>(materials.size()),
                     .mesh = &mesh,
                     .viewport = viewport});
    // Stored as a pair: the step's index names the view-projection matrix, and the model matrix
    // follows it.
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
            // An empty slot still leaves a mark, so that a material moving between slots changes
            // the layout.
            layout.Add(uint64_t{0});
        }
    }
}

void FrameRecord::PostProcess(const Material& material, int reachPixels, const Material* gather,
                              const CalmArea& calm, const Material* outside, const PixelArea& shaded) {
    // The step keeps the shaded area only when there is a material for the pixels outside it;
    // otherwise it covers the whole screen.
    steps.push_back({.kind = StepKind::PostProcess,
                     .material = &material,
                     .gather = gather,
                     .calm = calm,
                     .outside = outside,
                     .viewport = outside != nullptr ? shaded : screenArea});
    viewport = screenArea;
    // Keeps the widest reach among the frame's effects, not their sum.
    reach = std::max(reach, reachPixels);
    layout.Add(uint64_t{6} << 32 ^ static_cast<uint64_t>(reachPixels));
    material.AddTo(layout);
    if (gather != nullptr) {
        gather->AddTo(layout);
    }
    // The circle and measured area are folded in only along with a plain material; without one
    // they have no effect on the layout.
    if (calm.plain != nullptr) {
        calm.plain->AddTo(layout);
        layout.Add(calm.centre.x);
        layout.Add(calm.centre.y);
        layout.Add(calm.radius);
        for (int edge : {calm.measured.x0, calm.measured.y0, calm.measured.x1, calm.measured.y1}) {
            layout.Add(static_cast<uint64_t>(static_cast<uint32_t>(edge)));
        }
    }
    if (outside != nullptr) {
        outside->AddTo(layout);
        for (int edge : {shaded.x0, shaded.y0, shaded.x1, shaded.y1}) {
            layout.Add(static_cast<uint64_t>(static_cast<uint32_t>(edge)));
        }
    }
}

PixelArea FrameRecord::BatchArea(size_t index) const {
    return QuadsArea(index, 0, batches[index].quads);
}

// Gives the pixels that a run of a batch's quads can touch, using the matrix and viewport of the
// step that recorded them. firstQuad counts from the start of the batch.
PixelArea FrameRecord::QuadsArea(size_t index, uint32_t firstQuad, uint32_t count) const {
    const Step& step = steps[batchSteps[index]];
    const Matrix4x4& matrix = matrices[step.matrix];
    const QuadBatch& batch = batches[index];
    const Rect& shown = batchShown[index];
    const PixelArea& port = step.viewport;
    float width = static_cast<float>(port.x1 - port.x0);
    float height = static_cast<float>(port.y1 - port.y0);
    Rect covered;
    bool first = true;
    const Vertex* quad = vertices.data() + (size_t{batch.firstQuad} + firstQuad) * 4;
    for (size_t q = 0; q < count; ++q, quad += 4) {
        Vector3 corners[4];
        if (!ShownCorners(quad, shown, corners)) {
            continue;
        }
        for (const Vector3& corner : corners) {
            Vector4 clip = matrix * Vector4(corner, 1.0f);
            // Behind the eye a corner has no place on the screen: the whole viewport may change.
            if (!(clip.w > 1e-6f)) {
                return port;
            }
            // Maps -1..1 to the viewport's pixels: in a port from 0 to 800, a clip position of 0.5
            // gives 0.75 * 800 = 600.
            float x = static_cast<float>(port.x0) + (clip.x / clip.w * 0.5f + 0.5f) * width;
            float y = static_cast<float>(port.y0) + (clip.y / clip.w * 0.5f + 0.5f) * height;
            if (!std::isfinite(x) || !std::isfinite(y)) {
                return port;
            }
            // The first corner starts the bounds, as growing them from an empty rectangle would
            // pull in the origin.
            covered = first ? Rect::MinMax(x, y, x, y)
                            : Rect::MinMax(std::min(covered.xMin(), x), std::min(covered.yMin(), y),
                                           std::max(covered.xMax(), x), std::max(covered.yMax(), y));
            first = false;
        }
    }
    if (first) {
        return {};
    }
    // Drawing is held to the viewport, so whatever hangs over its edge cannot change a pixel.
    return PixelArea::Around(covered).Intersection(port);
}

// Fills areas with what must be redrawn to get from the shown record to this one; an empty list
// means that no pixel differs. Earlier contents of the list are dropped.
void FrameRecord::ChangesFrom(const FrameRecord& shown, std::vector<PixelArea>& areas) const {
    areas.clear();
    if (Layout() != shown.Layout() || batchPrints.size() != shown.batchPrints.size()) {
        areas.push_back(screenArea);
        return;
    }
    // A pixel of margin for rounding at the edges.
    auto changedArea = [&](PixelArea now, PixelArea before) {
        // The old place counts as well as the new: a sprite that moved away leaves pixels behind
        // that need drawing again.
        PixelArea both = now.Union(before);
        // Emptiness is tested before growing, or an area of nothing would become a small square.
        return both.Empty() ? PixelArea{} : both.Grown(1).Intersection(screenArea);
    };
    // Past a few quads of one batch, the quads that moved are drawn as one area.
    constexpr uint32_t MostQuadAreas = 8;
    for (size_t i = 0; i < batchPrints.size(); ++i) {
        if (batchPrints[i] == shown.batchPrints[i]) {
            continue;
        }
        if (batchSurfaces[i] != shown.batchSurfaces[i]) {
            PixelArea changed = changedArea(BatchArea(i), shown.BatchArea(i));
            if (!changed.Empty()) {
                areas.push_back(changed);
            }
            continue;
        }
        // Drawn the same way, with as many quads: only the quads that moved change pixels, such as one
        // icon of several that share a picture.
        const Vertex* mine = vertices.data() + size_t{batches[i].firstQuad} * 4;
        // Equal surface prints include the number of quads, so the loop below stays inside both
        // records' vertices.
        const Vertex* theirs = shown.vertices.data() + size_t{shown.batches[i].firstQuad} * 4;
        size_t firstArea = areas.size();
        PixelArea all;
        uint32_t moved = 0;
        for (uint32_t quad = 0; quad < batches[i].quads; ++quad) {
            if (std::memcmp(mine + size_t{quad} * 4, theirs + size_t{quad} * 4, 4 * sizeof(Vertex)) == 0) {
                continue;
            }
            PixelArea changed = changedArea(QuadsArea(i, quad, 1), shown.QuadsArea(i, quad, 1));
            if (changed.Empty()) {
                continue;
            }
            ++moved;
            all = all.Union(changed);
            // Up to eight moved quads keep areas of their own. From the ninth on only the union
            // grows, and it then replaces this batch's entries, leaving those of earlier batches
            // alone.
            if (moved <= MostQuadAreas) {
                areas.push_back(changed);
            }
        }
        if (moved > MostQuadAreas) {
            areas.resize(firstArea);
            areas.push_back(all);
        }
    }
    // Areas that overlap, or nearly fill the rectangle around both, are drawn as one.
    for (bool merged = true; merged;) {
        // The search starts over after each merge because indices have shifted and the larger area
        // may now meet others. It ends because every merge shortens the list.
        merged = false;
        for (size_t a = 0; a < areas.size() && !merged; ++a) {
            for (size_t b = a + 1; b < areas.size() && !merged; ++b) {
                PixelArea both = areas[a].Union(areas[b]);
                // Merges when the joint rectangle is at most 5/4 of the two sizes added. Two 10 by
                // 10 areas with a gap of 4 give 240 * 4 = 960 against 200 * 5 = 1000 and merge;
                // with a gap of 6 they give 1040 and stay apart.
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
                // The pixels the joint rectangle adds. No two areas overlap at this point, so the
                // cost cannot be negative and -1 can mean that no pair has been tried.
                int64_t cost = areas[a].Union(areas[b]).Size() - areas[a].Size() - areas[b].Size();
                if (bestCost < 0 || cost < bestCost) {
                    bestA = a;
                    bestB = b;
                    bestCost = cost;
                }
            }
        }
        areas[bestA] = areas[bestA].Union(areas[bestB]);
        // bestB is the higher index, so erasing it does not move bestA.
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
        // The new rectangle may run into a third area. Joining those keeps the areas apart, as the
        // cost above requires, and may shorten the list further.
        JoinOverlapping(areas);
    }
}

// Joins areas until no two share a pixel, starting over after each join. Spans of 0 to 10, 8 to 20
// and 18 to 30 on the same rows become 0 to 20 and then 0 to 30, though the first and last never
// met.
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
