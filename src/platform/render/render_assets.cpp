#include "platform/render/render_assets.h"

#include "platform/base/files.h"
#include "platform/base/log.h"

#include <algorithm>
#include <span>
#include <unordered_set>
#include <vector>

namespace Platform {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// The pictures from files that have a GPU copy. Main thread only, as the assets are.
std::unordered_set<const TextureAsset*>& Uploaded() {
    // Never destroyed, so that an asset that outlives the program's statics can still leave it.
    static auto* pictures = new std::unordered_set<const TextureAsset*>();
    return *pictures;
}

/// What shows of a picture is looked at in square cells of this many texels a side when it is cut into
/// pieces.
constexpr int CellTexels = 16;
/// Pieces lie at least this many clear cells apart, so that no filter, nor any blur that reaches no
/// further than a cell, reads two of them at one pixel.
constexpr int PieceGapCells = 2;
constexpr size_t MostPieces = 8;
/// Places far apart beyond this many are kept in one copy: finding pieces among them costs more than it
/// saves.
constexpr size_t MostPlaces = 64;

/// The first and last texels of the row `line`, from `from` up to `to` excluded, that show by their alpha;
/// false where none does.
bool ShownWithin(const uint8_t* line, int from, int to, int& first, int& last) {
    first = from;
    while (first < to && line[first * 4 + 3] == 0) {
        ++first;
    }
    if (first == to) {
        return false;
    }
    last = to - 1;
    while (line[last * 4 + 3] == 0) {
        --last;
    }
    return true;
}

/// Half opaque or more: filled, rather than the faint rim that smoothing leaves round a shape.
constexpr uint8_t FilledAlpha = 128;

/// The first and last texels of a row `width` texels long that are filled; false where none is.
bool FilledWithin(const uint8_t* line, int width, int& first, int& last) {
    first = 0;
    while (first < width && line[first * 4 + 3] < FilledAlpha) {
        ++first;
    }
    if (first == width) {
        return false;
    }
    last = width - 1;
    while (line[last * 4 + 3] < FilledAlpha) {
        --last;
    }
    return true;
}

TexelArea Grown(const TexelArea& area, int texels) {
    return {area.x0 - texels, area.y0 - texels, area.x1 + texels, area.y1 + texels};
}

bool Overlap(const TexelArea& a, const TexelArea& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

int64_t Texels(const TexelArea& area) {
    return area.Empty() ? 0 : int64_t{area.x1 - area.x0} * (area.y1 - area.y0);
}

/// The places where what shows lies, from the texels that show in each cell (`inked`, `columns` cells a
/// row, empty where none shows): each a rectangle of texels, at least `PieceGapCells` clear cells from any
/// other, and no more than `MostPieces` of them. None where there are too many places to be worth it.
std::vector<TexelArea> FindPlaces(const std::vector<TexelArea>& inked, int columns) {
    int rows = columns > 0 ? static_cast<int>(inked.size()) / columns : 0;
    // Cells near enough to each other belong to one place, found by a flood over the cells.
    std::vector<int> place(inked.size(), -1);
    struct Place {
        TexelArea cells;
        TexelArea texels;
    };
    std::vector<Place> places;
    std::vector<int> pending;
    for (int start = 0; start < static_cast<int>(inked.size()); ++start) {
        if (inked[static_cast<size_t>(start)].Empty() || place[static_cast<size_t>(start)] >= 0) {
            continue;
        }
        if (places.size() == MostPlaces) {
            return {};
        }
        int id = static_cast<int>(places.size());
        places.push_back({});
        place[static_cast<size_t>(start)] = id;
        pending.assign(1, start);
        while (!pending.empty()) {
            int cell = pending.back();
            pending.pop_back();
            int column = cell % columns;
            int row = cell / columns;
            Place& found = places[static_cast<size_t>(id)];
            found.cells = found.cells.Union({column, row, column + 1, row + 1});
            found.texels = found.texels.Union(inked[static_cast<size_t>(cell)]);
            for (int y = std::max(row - PieceGapCells, 0); y <= std::min(row + PieceGapCells, rows - 1);
                 ++y) {
                for (int x = std::max(column - PieceGapCells, 0);
                     x <= std::min(column + PieceGapCells, columns - 1); ++x) {
                    auto near = static_cast<size_t>(y * columns + x);
                    if (!inked[near].Empty() && place[near] < 0) {
                        place[near] = id;
                        pending.push_back(static_cast<int>(near));
                    }
                }
            }
        }
    }
    // Places whose rectangles come near each other are joined, as are the two that join at the least cost
    // while there are too many, until neither is left.
    auto join = [&](size_t into, size_t from) {
        places[into].cells = places[into].cells.Union(places[from].cells);
        places[into].texels = places[into].texels.Union(places[from].texels);
        places.erase(places.begin() + static_cast<ptrdiff_t>(from));
    };
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t a = 0; a < places.size() && !joined; ++a) {
            for (size_t b = a + 1; b < places.size() && !joined; ++b) {
                if (Overlap(Grown(places[a].cells, PieceGapCells), places[b].cells)) {
                    join(a, b);
                    joined = true;
                }
            }
        }
        if (!joined && places.size() > MostPieces) {
            size_t bestA = 0;
            size_t bestB = 1;
            int64_t best = -1;
            for (size_t a = 0; a < places.size(); ++a) {
                for (size_t b = a + 1; b < places.size(); ++b) {
                    int64_t cost = Texels(places[a].texels.Union(places[b].texels)) -
                                   Texels(places[a].texels) - Texels(places[b].texels);
                    if (best < 0 || cost < best) {
                        best = cost;
                        bestA = a;
                        bestB = b;
                    }
                }
            }
            join(bestA, bestB);
            joined = true;
        }
    }
    std::vector<TexelArea> areas;
    for (const Place& each : places) {
        areas.push_back(each.texels);
    }
    return areas;
}

} // namespace

void TextureAsset::Describe(Type<TextureAsset>& type) {
    FIELDS(type, filter, wrap);
}
DEFINE_TYPE(TextureAsset)

TextureAsset::TextureAsset() = default;
TextureAsset::~TextureAsset() {
    Uploaded().erase(this);
}

std::unique_ptr<TextureAsset> TextureAsset::FromImage(Image image, std::string name) {
    auto asset = std::make_unique<TextureAsset>();
    asset->image = std::move(image);
    asset->name = std::move(name);
    return asset;
}

std::unique_ptr<TextureAsset> TextureAsset::Decode(const std::string& bytes, std::string name,
                                                   std::string& error) {
    auto asset = std::make_unique<TextureAsset>();
    if (!asset->SetFile(bytes, error)) {
        return nullptr;
    }
    asset->name = std::move(name);
    return asset;
}

std::unique_ptr<TextureAsset> TextureAsset::Load(FileSystem& files, const std::string& path) {
    FileRead file = files.Read(path);
    if (!file.ok()) {
        Log::Error("Cannot read the picture {}: {}", path, file.error);
        return FromImage(Image::StandIn(), path);
    }
    std::string error;
    if (std::unique_ptr<TextureAsset> asset = Decode(file.bytes, path, error)) {
        return asset;
    }
    Log::Error("Picture {}: {}", path, error);
    return FromImage(Image::StandIn(), path);
}

const Image& TextureAsset::GetImage() const {
    if (image.Empty() && !file.empty()) {
        // The bytes were checked whole when taken; should a decoder still fail, the stand-in says so.
        image = Image::DecodeOrStandIn(Bytes(file), name);
    }
    return image;
}

Image& TextureAsset::EditImage() {
    GetImage();
    file = {};
    shown.reset();
    changed = true;
    return image;
}

void TextureAsset::SetImage(Image picture) {
    image = std::move(picture);
    file = {};
    shown.reset();
    changed = true;
}

bool TextureAsset::SetFile(std::string bytes, std::string& error) {
    std::optional<Vector2Int> size = Image::Check(Bytes(bytes), &error);
    if (!size) {
        return false;
    }
    file = std::move(bytes);
    fileSize = *size;
    shown.reset();
    image = {};
    changed = true;
    return true;
}

int TextureAsset::Width() const {
    return file.empty() ? image.Width() : fileSize.x;
}

int TextureAsset::Height() const {
    return file.empty() ? image.Height() : fileSize.y;
}

Rect TextureAsset::FilledPart() const {
    int width = Width();
    int height = Height();
    Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    if (file.empty()) {
        TexelArea filled;
        std::span<const uint8_t> pixels = image.Pixels();
        for (int y = 0; y < height; ++y) {
            int first = 0;
            int last = 0;
            if (FilledWithin(pixels.data() + static_cast<size_t>(y) * width * 4, width, first, last)) {
                filled = filled.Union({first, y, last + 1, y + 1});
            }
        }
        return {static_cast<float>(filled.x0), static_cast<float>(filled.y0),
                static_cast<float>(std::max(filled.x1 - filled.x0, 0)),
                static_cast<float>(std::max(filled.y1 - filled.y0, 0))};
    }
    if (!shown) {
        // A picture opaque by its format shows whole; a damaged one is drawn as the stand-in, whole too.
        Shown found;
        std::string error;
        if (Image::Opaque(Bytes(file)) || !Survey(Bytes(file), fileSize, found, error)) {
            return whole;
        }
        shown = std::move(found);
    }
    // The survey counts rows from the top.
    const TexelArea& filled = shown->filled;
    if (filled.Empty()) {
        return {0, 0, 0, 0};
    }
    return {static_cast<float>(filled.x0), static_cast<float>(height - filled.y1),
            static_cast<float>(filled.x1 - filled.x0), static_cast<float>(filled.y1 - filled.y0)};
}

const Texture& TextureAsset::Gpu() const {
    wholeWanted = true;
    return Refresh();
}

const Texture& TextureAsset::GpuHeld() const {
    held = true;
    Uploaded().erase(this);
    return Gpu();
}

void TextureAsset::ReleaseFileCopies() {
    for (const TextureAsset* picture : Uploaded()) {
        // The texture itself stays, so that a pointer to it taken this frame still names a texture.
        picture->texture->Allocate({0, 0});
        picture->ReleasePieces();
        picture->changed = true;
    }
    Uploaded().clear();
}

std::span<const PicturePiece> TextureAsset::GpuPieces() const {
    const Texture& gpu = Refresh();
    if (!pieces.empty()) {
        for (size_t index = 0; index < pieces.size(); ++index) {
            if (pieceCopies[index]->Filter() != filter) {
                pieceCopies[index]->SetFilter(filter);
            }
        }
        return pieces;
    }
    if (part.width <= 0.0f || part.height <= 0.0f) {
        return {};
    }
    wholePiece = {part, &gpu};
    return {&wholePiece, 1};
}

void TextureAsset::ReleasePieces() const {
    for (const std::unique_ptr<Texture>& copy : pieceCopies) {
        copy->Allocate({0, 0});
    }
    pieces.clear();
}

const Texture& TextureAsset::Refresh() const {
    // A part serves only clamped drawing of the whole picture's alpha; anything else needs it whole.
    bool partServes = !partial || (!wholeWanted && wrap == WrapMode::Clamp);
    if (!texture || changed || !partServes) {
        Upload();
        changed = false;
    }
    if (texture->Filter() != filter) {
        texture->SetFilter(filter);
    }
    if (texture->Wrap() != wrap) {
        texture->SetWrap(wrap);
    }
    return *texture;
}

void TextureAsset::Upload() const {
    part = {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
    partial = false;
    ReleasePieces();
    if (!image.Empty() || file.empty()) {
        if (!texture) {
            texture = std::make_unique<Texture>(image, filter, wrap);
        } else {
            texture->Upload(image);
        }
        return;
    }
    if (!texture) {
        texture = std::make_unique<Texture>(Vector2Int{0, 0}, filter, wrap);
    }
    if (!held) {
        Uploaded().insert(this);
    }
    // A picture opaque by its format shows whole: there is nothing to cut, and so no need to hold it whole
    // on the CPU while finding what shows.
    bool cut = !wholeWanted && wrap == WrapMode::Clamp;
    if (cut && !Image::Opaque(Bytes(file))) {
        UploadVisible();
        return;
    }
    // Straight from the file a band at a time: what nothing reads on the CPU is never whole there, beside
    // the GPU's copy. Bands of a few hundred kilobytes keep the calls few.
    constexpr int BandRows = 64;
    texture->Allocate(fileSize);
    // An opaque wash is still found as the bands go by, to go up one texel across as any wash does: each
    // row's first texel and one whole row are all it needs.
    const size_t stride = static_cast<size_t>(fileSize.x) * 4;
    bool rowsEven = cut;
    bool columnsEven = cut;
    std::vector<uint8_t> row;
    std::vector<uint8_t> column(cut ? static_cast<size_t>(fileSize.y) * 4 : 0);
    auto takeBand = [&](int y, const Image& band) {
        texture->UploadRows(y, band);
        if (!rowsEven && !columnsEven) {
            return;
        }
        std::span<const uint8_t> pixels = band.Pixels();
        for (int r = 0; r < band.Height(); ++r) {
            const uint8_t* line = pixels.data() + static_cast<size_t>(r) * stride;
            std::copy(line, line + 4, column.begin() + static_cast<ptrdiff_t>(y + r) * 4);
            if (row.empty()) {
                row.assign(line, line + stride);
            }
            for (int x = 1; x < fileSize.x && rowsEven; ++x) {
                rowsEven = std::equal(line, line + 4, line + static_cast<size_t>(x) * 4);
            }
            columnsEven = columnsEven && std::equal(row.begin(), row.end(), line);
        }
    };
    std::string error;
    if (!Image::DecodeInBands(Bytes(file), BandRows, takeBand, &error)) {
        // As in `GetImage`: checked whole when taken, so this is a decoder's fault, shown as the stand-in.
        Log::Error("Picture {}: {}", name, error);
        texture->Upload(Image::StandIn());
        return;
    }
    if (rowsEven) {
        texture->UploadPart(column.data(), 1, {1, columnsEven ? 1 : fileSize.y});
        partial = true;
    } else if (columnsEven) {
        texture->UploadPart(row.data(), fileSize.x, {fileSize.x, 1});
        partial = true;
    }
}

bool TextureAsset::Survey(std::span<const uint8_t> bytes, Vector2Int size, Shown& shown, std::string& error) {
    // The file gives rows top first; rows are counted that way here. No more than a band of it is ever on
    // the CPU.
    const int width = size.x;
    const int height = size.y;
    const size_t stride = static_cast<size_t>(width) * 4;
    int rowsRead = 0;
    int firstInked = -1;
    int lastInked = -1;
    int left = width;
    int right = -1;
    TexelArea filled;
    // For a wash: which rows are one colour across, and which columns differ anywhere from the top row.
    std::vector<uint8_t> rowEven(static_cast<size_t>(height));
    std::vector<uint8_t> topRow;
    std::vector<uint8_t> columnDiffers(static_cast<size_t>(width));
    // Which texels show in each cell, for cutting the picture into pieces.
    const int columns = (width + CellTexels - 1) / CellTexels;
    std::vector<TexelArea> inked(static_cast<size_t>(columns) *
                                 static_cast<size_t>((height + CellTexels - 1) / CellTexels));
    auto survey = [&](int, const Image& band) {
        std::span<const uint8_t> pixels = band.Pixels();
        for (int row = band.Height() - 1; row >= 0; --row, ++rowsRead) {
            const uint8_t* line = pixels.data() + static_cast<size_t>(row) * stride;
            int first = 0;
            int last = 0;
            if (ShownWithin(line, 0, width, first, last)) {
                left = std::min(left, first);
                right = std::max(right, last);
                TexelArea* cells = inked.data() + static_cast<size_t>(rowsRead / CellTexels * columns);
                for (int x0 = first; x0 <= last;) {
                    int x1 = std::min(x0 / CellTexels * CellTexels + CellTexels, last + 1);
                    int shownFrom = 0;
                    int shownTo = 0;
                    if (ShownWithin(line, x0, x1, shownFrom, shownTo)) {
                        TexelArea& cell = cells[x0 / CellTexels];
                        cell = cell.Union({shownFrom, rowsRead, shownTo + 1, rowsRead + 1});
                    }
                    x0 = x1;
                }
                firstInked = firstInked < 0 ? rowsRead : firstInked;
                lastInked = rowsRead;
                int firstFilled = 0;
                int lastFilled = 0;
                if (FilledWithin(line + static_cast<size_t>(first) * 4, last - first + 1, firstFilled,
                                 lastFilled)) {
                    filled =
                        filled.Union({first + firstFilled, rowsRead, first + lastFilled + 1, rowsRead + 1});
                }
            }
            int x = 1;
            while (x < width && std::equal(line, line + 4, line + static_cast<size_t>(x) * 4)) {
                ++x;
            }
            rowEven[static_cast<size_t>(rowsRead)] = x == width;
            // Rows can all be alike only where the top row is kept and inked, as a clear row beside an
            // inked one differs.
            if (rowsRead == 0 && first < width) {
                topRow.assign(line, line + stride);
            }
            for (int column = 0; column < width && !topRow.empty(); ++column) {
                const uint8_t* texel = line + static_cast<size_t>(column) * 4;
                columnDiffers[static_cast<size_t>(column)] |=
                    !std::equal(texel, texel + 4, topRow.begin() + static_cast<ptrdiff_t>(column) * 4);
            }
        }
    };
    if (!Image::DecodeInBands(bytes, 64, survey, &error)) {
        return false;
    }
    shown = {};
    if (right < 0) {
        return true;
    }
    // A clear texel round what shows, from the picture itself, so that filtering at the edges reads
    // exactly what it read in the whole picture.
    shown.filled = filled;
    shown.x0 = std::max(left - 1, 0);
    shown.x1 = std::min(right + 1, width - 1);
    shown.firstKept = std::max(firstInked - 1, 0);
    shown.lastKept = std::min(lastInked + 1, height - 1);
    int rows = shown.lastKept - shown.firstKept + 1;
    // A wash or a gradient that changes only one way needs one texel across the other: filtering between
    // equal texels gives what the one gives. Each kept row is one colour only where no clear column is
    // kept beside what shows; all kept rows are alike only where none differs from the top one.
    shown.rowsEven = shown.x0 == 0 && shown.x1 == width - 1 &&
                     std::all_of(rowEven.begin() + shown.firstKept, rowEven.begin() + shown.lastKept + 1,
                                 [](uint8_t even) { return even != 0; });
    shown.columnsEven = !topRow.empty() &&
                        std::none_of(columnDiffers.begin() + shown.x0, columnDiffers.begin() + shown.x1 + 1,
                                     [](uint8_t differs) { return differs != 0; });
    // What shows in a few places far apart goes up as a piece for each, where together they hold no more
    // than three quarters of the part round them all.
    if (!shown.rowsEven && !shown.columnsEven) {
        std::vector<TexelArea> places = FindPlaces(inked, columns);
        int64_t kept = 0;
        for (TexelArea& place : places) {
            // A clear texel round each, as round the part.
            place = {std::max(place.x0 - 1, 0), std::max(place.y0 - 1, 0), std::min(place.x1 + 1, width),
                     std::min(place.y1 + 1, height)};
            kept += Texels(place);
        }
        if (places.size() > 1 && kept * 4 <= int64_t{shown.x1 - shown.x0 + 1} * rows * 3) {
            shown.places = std::move(places);
        }
    }
    return true;
}

void TextureAsset::FindShown() {
    if (file.empty() || shown || Image::Opaque(Bytes(file))) {
        return;
    }
    Shown found;
    std::string error;
    if (Survey(Bytes(file), fileSize, found, error)) {
        shown = std::move(found);
    }
}

void TextureAsset::UploadVisible() const {
    // What shows is found once, in a pass of its own unless the load found it beside other work; the pass
    // here sends up only that.
    std::string error;
    if (!shown) {
        Shown found;
        if (!Survey(Bytes(file), fileSize, found, error)) {
            Log::Error("Picture {}: {}", name, error);
            texture->Upload(Image::StandIn());
            return;
        }
        shown = std::move(found);
    }
    const int width = fileSize.x;
    const int height = fileSize.y;
    const size_t stride = static_cast<size_t>(width) * 4;
    const int x0 = shown->x0;
    const int firstKept = shown->firstKept;
    const int lastKept = shown->lastKept;
    if (shown->x1 < 0) {
        // Nothing shows: one clear texel stands for it, and the empty part tells drawing to skip it.
        texture->Upload(Image(1, 1));
        part = {0, 0, 0, 0};
        partial = true;
        return;
    }
    const int rows = lastKept - firstKept + 1;
    const Rect kept{static_cast<float>(x0), static_cast<float>(height - 1 - lastKept),
                    static_cast<float>(shown->x1 - x0 + 1), static_cast<float>(rows)};
    if (!shown->places.empty()) {
        texture->Allocate({0, 0});
        if (!UploadPieces(shown->places, error)) {
            Log::Error("Picture {}: {}", name, error);
            ReleasePieces();
            texture->Upload(Image::StandIn());
            return;
        }
        part = kept;
        partial = true;
        return;
    }
    const bool columnsEven = shown->columnsEven;
    Vector2Int size{shown->rowsEven ? 1 : shown->x1 - x0 + 1, columnsEven ? 1 : rows};
    texture->Allocate(size);
    // The texture's rows go bottom first: the file's row r lies at lastKept - r, and a band, itself bottom
    // first, goes up in one piece.
    int bandTop = 0;
    auto send = [&](int, const Image& band) {
        int count = band.Height();
        int top = std::max(bandTop, columnsEven ? lastKept : firstKept);
        int bottom = std::min(bandTop + count - 1, lastKept);
        if (top <= bottom) {
            int lowest = count - 1 - (bottom - bandTop);
            const uint8_t* corner =
                band.Pixels().data() + static_cast<size_t>(lowest) * stride + static_cast<size_t>(x0) * 4;
            texture->UploadRowsPart(columnsEven ? 0 : lastKept - bottom, corner, width,
                                    {size.x, bottom - top + 1});
        }
        bandTop += count;
    };
    // Rows below what is kept are not inflated at all.
    if (!Image::DecodeInBands(Bytes(file), 64, send, &error, lastKept + 1)) {
        Log::Error("Picture {}: {}", name, error);
        texture->Upload(Image::StandIn());
        return;
    }
    part = kept;
    partial = size != Vector2Int{width, height};
}

bool TextureAsset::UploadPieces(std::span<const TexelArea> parts, std::string& error) const {
    const int width = fileSize.x;
    const int height = fileSize.y;
    const size_t stride = static_cast<size_t>(width) * 4;
    while (pieceCopies.size() < parts.size()) {
        pieceCopies.push_back(std::make_unique<Texture>(Vector2Int{0, 0}, filter, wrap));
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        const TexelArea& area = parts[index];
        pieceCopies[index]->Allocate({area.x1 - area.x0, area.y1 - area.y0});
    }
    // As in `UploadVisible`: the file's rows top first, each piece's texture bottom first.
    int bandTop = 0;
    auto send = [&](int, const Image& band) {
        int count = band.Height();
        for (size_t index = 0; index < parts.size(); ++index) {
            const TexelArea& area = parts[index];
            int top = std::max(bandTop, area.y0);
            int bottom = std::min(bandTop + count, area.y1) - 1;
            if (top > bottom) {
                continue;
            }
            int lowest = count - 1 - (bottom - bandTop);
            const uint8_t* corner = band.Pixels().data() + static_cast<size_t>(lowest) * stride +
                                    static_cast<size_t>(area.x0) * 4;
            pieceCopies[index]->UploadRowsPart(area.y1 - 1 - bottom, corner, width,
                                               {area.x1 - area.x0, bottom - top + 1});
        }
        bandTop += count;
    };
    int lowest = 0;
    for (const TexelArea& area : parts) {
        lowest = std::max(lowest, area.y1);
    }
    if (!Image::DecodeInBands(Bytes(file), 64, send, &error, lowest)) {
        return false;
    }
    pieces.clear();
    for (size_t index = 0; index < parts.size(); ++index) {
        const TexelArea& area = parts[index];
        pieces.push_back({Rect{static_cast<float>(area.x0), static_cast<float>(height - area.y1),
                               static_cast<float>(area.x1 - area.x0), static_cast<float>(area.y1 - area.y0)},
                          pieceCopies[index].get()});
    }
    return true;
}

} // namespace Platform
