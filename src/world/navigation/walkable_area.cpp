#include "world/navigation/walkable_area.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Tovel {

namespace {

using Platform::Path2D;
using Platform::Vector2;

constexpr float Touch = Platform::Shape2D::TouchDistance;
/// Cells per edge, and the most there may be: enough that most cells meet no edge at all.
constexpr size_t CellsPerEdge = 4;
constexpr size_t MinCells = 64;
constexpr size_t MaxCells = size_t{1} << 18;

double SquaredDistanceToSegment(Vector2 point, Vector2 a, Vector2 b) {
    double ex = static_cast<double>(b.x) - a.x;
    double ey = static_cast<double>(b.y) - a.y;
    double px = static_cast<double>(point.x) - a.x;
    double py = static_cast<double>(point.y) - a.y;
    double length = ex * ex + ey * ey;
    double t = length > 0.0 ? std::clamp((px * ex + py * ey) / length, 0.0, 1.0) : 0.0;
    double dx = px - ex * t;
    double dy = py - ey * t;
    return dx * dx + dy * dy;
}

/// Twice the area of the triangle a-b-c: positive when c lies to the left of a-b.
double Side(Vector2 a, Vector2 b, Vector2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

/// Twice the turn from edge u-v to edge v-w: positive to the left.
double Turn(Vector2 u, Vector2 v, Vector2 w) {
    double ax = static_cast<double>(v.x) - u.x;
    double ay = static_cast<double>(v.y) - u.y;
    double bx = static_cast<double>(w.x) - v.x;
    double by = static_cast<double>(w.y) - v.y;
    return ax * by - ay * bx;
}

/// Twice the path's signed area: positive when it runs anticlockwise.
double SignedArea(const Path2D& path) {
    double sum = 0.0;
    Vector2 a = path.back();
    for (Vector2 b : path) {
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
        a = b;
    }
    return sum;
}

enum class Inside { No, Yes, OnEdge };

/// Whether the path alone, filled, holds the point.
Inside PathHolds(const Path2D& path, Vector2 point) {
    bool inside = false;
    Vector2 a = path.back();
    for (Vector2 b : path) {
        if (SquaredDistanceToSegment(point, a, b) <= static_cast<double>(Touch) * Touch) {
            return Inside::OnEdge;
        }
        if ((a.y > point.y) != (b.y > point.y)) {
            double crossing = a.x + (static_cast<double>(point.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                        (static_cast<double>(b.y) - a.y);
            if (point.x < crossing) {
                inside = !inside;
            }
        }
        a = b;
    }
    return inside ? Inside::Yes : Inside::No;
}

} // namespace

WalkableArea::WalkableArea(std::vector<Platform::WorldShape2D> placed,
                           const std::vector<std::vector<Path2D>>& paths)
    : shapes(std::move(placed)) {
    float largest = 0.0f;
    edgesTellInside = paths.size() == shapes.size() && paths.size() <= 64;
    for (size_t p = 0; p < paths.size(); p++) {
        uint64_t bit = p < 64 ? uint64_t{1} << p : 0;
        size_t before = allEdges.size();
        for (const Path2D& path : paths[p]) {
            if (path.empty()) {
                continue;
            }
            Vector2 a = path.back();
            for (Vector2 b : path) {
                allEdges.push_back({a, b, bit});
                largest = std::max({largest, std::fabs(b.x), std::fabs(b.y)});
                a = b;
            }
        }
        edgesTellInside = edgesTellInside && allEdges.size() > before;
    }
    // The shapes round their nearest points to floats: a few units in the last place of the largest
    // coordinate, taken with room to spare.
    slack = 64.0 * FLT_EPSILON * (1.0 + static_cast<double>(largest));
}

void WalkableArea::PrepareFor(float radius) {
    if (radius == preparedRadius) {
        return;
    }
    preparedRadius = radius;
    columns = 0;
    rows = 0;
    cells.clear();
    cellStarts.clear();
    cellEdges.clear();
    if (allEdges.empty() || !(radius >= 0.0f)) {
        return;
    }
    double reach = static_cast<double>(radius + Touch);
    double margin = reach + 2.0 * slack;
    Vector2 low = allEdges.front().a;
    Vector2 high = low;
    for (const Edge& edge : allEdges) {
        low = glm::min(low, edge.b);
        high = glm::max(high, edge.b);
    }
    double width = static_cast<double>(high.x) - low.x + 2.0 * margin;
    double height = static_cast<double>(high.y) - low.y + 2.0 * margin;
    if (!std::isfinite(width) || !std::isfinite(height)) {
        // Without a grid every point asks the polygons.
        return;
    }
    size_t wanted = std::clamp(allEdges.size() * CellsPerEdge, MinCells, MaxCells);
    // Cells narrower than the circle's reach would only file each edge many times over, and a long thin
    // area must not get more cells than it has edges to fill them.
    double size = std::max({std::sqrt(width * height / static_cast<double>(wanted)), reach,
                            std::max(width, height) / static_cast<double>(wanted)});
    columns = static_cast<int>(std::ceil(width / size));
    rows = static_cast<int>(std::ceil(height / size));
    cellSize = static_cast<float>(size);
    gridMin = {static_cast<float>(low.x - margin), static_cast<float>(low.y - margin)};
    FileEdges(margin);
    if (edgesTellInside) {
        FindCentres();
    }

    // A reference point this near an edge could be told wrongly by rounding, and so could every point
    // measured from it: a cell near an edge takes the first point of a few that lies clear of them all.
    double guard = slack + 2.0 * static_cast<double>(Touch);
    cells.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), Cell::Off);
    referenceSpot.assign(cells.size(), 0);
    for (int row = 0; row < rows; row++) {
        for (int column = 0; column < columns; column++) {
            size_t index =
                static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
            Vector2 centre = Centre(column, row);
            if (cellStarts[index] != cellStarts[index + 1]) {
                cells[index] = Cell::Tangled;
                for (uint8_t spot = 0; spot < ReferenceSpots && !centreInside.empty(); spot++) {
                    Vector2 reference = Reference(column, row, spot);
                    bool clear = true;
                    for (uint32_t i = cellStarts[index]; i < cellStarts[index + 1] && clear; i++) {
                        clear = SquaredDistanceToSegment(reference, cellEdges[i].a, cellEdges[i].b) >
                                guard * guard;
                    }
                    if (!clear) {
                        continue;
                    }
                    if (spot != 0) {
                        uint64_t inside = 0;
                        for (size_t s = 0; s < shapes.size(); s++) {
                            inside |= shapes[s].Contains(reference) ? uint64_t{1} << s : 0;
                        }
                        centreInside[index] = inside;
                    }
                    referenceSpot[index] = spot;
                    cells[index] = Cell::NearEdge;
                    break;
                }
                continue;
            }
            // No edge crosses the cell, so its centre tells for all of it.
            bool inside = centreInside.empty() ? CellContains(centre) : centreInside[index] != 0;
            cells[index] = inside ? Cell::On : Cell::Off;
        }
    }
}

Vector2 WalkableArea::Reference(int column, int row, uint8_t spot) const {
    // The centre first, then points around it, in quarters of the cell.
    static constexpr float spots[ReferenceSpots][2] = {{0.5f, 0.5f},   {0.25f, 0.25f}, {0.75f, 0.25f},
                                                       {0.25f, 0.75f}, {0.75f, 0.75f}, {0.5f, 0.25f},
                                                       {0.5f, 0.75f},  {0.25f, 0.5f},  {0.75f, 0.5f}};
    return {gridMin.x + (static_cast<float>(column) + spots[spot][0]) * cellSize,
            gridMin.y + (static_cast<float>(row) + spots[spot][1]) * cellSize};
}

Vector2 WalkableArea::Centre(int column, int row) const {
    return {gridMin.x + (static_cast<float>(column) + 0.5f) * cellSize,
            gridMin.y + (static_cast<float>(row) + 0.5f) * cellSize};
}

void WalkableArea::FindCentres() {
    // Along each row's line through the centres, the edges that cross it, in the order the polygons count
    // them (an edge crosses when its ends lie either side, the upper one strictly above).
    struct Crossing {
        double x;
        uint64_t polygon;
    };
    std::vector<std::vector<Crossing>> crossings(static_cast<size_t>(rows));
    for (const Edge& edge : allEdges) {
        float low = std::min(edge.a.y, edge.b.y);
        float high = std::max(edge.a.y, edge.b.y);
        if (!std::isfinite(low) || !std::isfinite(high)) {
            continue;
        }
        int first = std::max(0, static_cast<int>(std::floor((low - gridMin.y) / cellSize - 0.5f)));
        int last = std::min(rows - 1, static_cast<int>(std::ceil((high - gridMin.y) / cellSize - 0.5f)));
        for (int row = first; row <= last; row++) {
            float y = Centre(0, row).y;
            if ((edge.a.y > y) == (edge.b.y > y)) {
                continue;
            }
            double x = edge.a.x + (static_cast<double>(y) - edge.a.y) *
                                      (static_cast<double>(edge.b.x) - edge.a.x) /
                                      (static_cast<double>(edge.b.y) - edge.a.y);
            crossings[static_cast<size_t>(row)].push_back({x, edge.polygon});
        }
    }
    centreInside.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    for (int row = 0; row < rows; row++) {
        std::vector<Crossing>& line = crossings[static_cast<size_t>(row)];
        std::sort(line.begin(), line.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        // A point is inside a polygon that the line crosses an odd number of times to its right.
        uint64_t right = 0;
        for (const Crossing& crossing : line) {
            right ^= crossing.polygon;
        }
        size_t next = 0;
        for (int column = 0; column < columns; column++) {
            double x = Centre(column, row).x;
            while (next < line.size() && !(x < line[next].x)) {
                right ^= line[next].polygon;
                next++;
            }
            centreInside[static_cast<size_t>(row) * static_cast<size_t>(columns) +
                         static_cast<size_t>(column)] = right;
        }
    }
}

void WalkableArea::FileEdges(double margin) {
    double size = cellSize;
    auto clampColumn = [&](double x) {
        return static_cast<int>(std::clamp(std::floor((x - gridMin.x) / size), 0.0, columns - 1.0));
    };
    auto clampRow = [&](double y) {
        return static_cast<int>(std::clamp(std::floor((y - gridMin.y) / size), 0.0, rows - 1.0));
    };
    // Each edge goes into every cell that, grown by the margin, it meets: row by row, the part of the edge
    // inside the row's grown band spans a run of columns.
    auto eachCell = [&](const Edge& edge, auto visit) {
        double ax = edge.a.x;
        double ay = edge.a.y;
        double bx = edge.b.x;
        double by = edge.b.y;
        int firstRow = clampRow(std::min(ay, by) - margin);
        int lastRow = clampRow(std::max(ay, by) + margin);
        for (int row = firstRow; row <= lastRow; row++) {
            double bandLow = gridMin.y + row * size - margin;
            double bandHigh = gridMin.y + (row + 1) * size + margin;
            double fromX = std::min(ax, bx);
            double toX = std::max(ax, bx);
            if (ay != by) {
                double t0 = std::clamp((bandLow - ay) / (by - ay), 0.0, 1.0);
                double t1 = std::clamp((bandHigh - ay) / (by - ay), 0.0, 1.0);
                double x0 = ax + (bx - ax) * t0;
                double x1 = ax + (bx - ax) * t1;
                fromX = std::min(x0, x1);
                toX = std::max(x0, x1);
            }
            int firstColumn = clampColumn(fromX - margin);
            int lastColumn = clampColumn(toX + margin);
            for (int column = firstColumn; column <= lastColumn; column++) {
                visit(static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column));
            }
        }
    };
    size_t cellCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    std::vector<uint32_t> sizes(cellCount, 0);
    for (const Edge& edge : allEdges) {
        eachCell(edge, [&](size_t cell) { ++sizes[cell]; });
    }
    cellStarts.assign(cellCount + 1, 0);
    for (size_t cell = 0; cell < cellCount; cell++) {
        cellStarts[cell + 1] = cellStarts[cell] + sizes[cell];
    }
    cellEdges.resize(cellStarts.back());
    std::vector<uint32_t> next(cellStarts.begin(), cellStarts.end() - 1);
    for (const Edge& edge : allEdges) {
        eachCell(edge, [&](size_t cell) { cellEdges[next[cell]++] = edge; });
    }
}

bool WalkableArea::CellContains(Vector2 point) const {
    return std::any_of(shapes.begin(), shapes.end(),
                       [&](const Platform::WorldShape2D& shape) { return shape.Contains(point); });
}

bool WalkableArea::ShapesTouch(Vector2 point, float radius) const {
    return std::any_of(shapes.begin(), shapes.end(), [&](const Platform::WorldShape2D& shape) {
        return shape.OverlapsCircle(point, radius);
    });
}

bool WalkableArea::Touches(Vector2 point, float radius) const {
    if (radius != preparedRadius || columns == 0) {
        return ShapesTouch(point, radius);
    }
    float column = std::floor((point.x - gridMin.x) / cellSize);
    float row = std::floor((point.y - gridMin.y) / cellSize);
    // Beyond the grid every polygon is further than the reach; NaN lands here too.
    if (!(column >= 0.0f && column < static_cast<float>(columns) && row >= 0.0f &&
          row < static_cast<float>(rows))) {
        return false;
    }
    size_t index = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    switch (cells[index]) {
    case Cell::Off:
        return false;
    case Cell::On:
        return true;
    case Cell::NearEdge:
    case Cell::Tangled:
        break;
    }
    double nearest = INFINITY;
    if (cells[index] == Cell::Tangled) {
        if (CellContains(point)) {
            return true;
        }
        for (uint32_t i = cellStarts[index]; i < cellStarts[index + 1]; i++) {
            nearest = std::min(nearest, SquaredDistanceToSegment(point, cellEdges[i].a, cellEdges[i].b));
        }
    } else {
        // Each filed edge between the cell's reference point and the point takes it into or out of its
        // polygon. Any edge
        // crossing that line crosses the cell, so is filed here. A point that rounding places on the wrong
        // side lies on an edge, and the distance below answers for it.
        Vector2 centre = Reference(static_cast<int>(column), static_cast<int>(row), referenceSpot[index]);
        uint64_t inside = centreInside[index];
        for (uint32_t i = cellStarts[index]; i < cellStarts[index + 1]; i++) {
            const Edge& edge = cellEdges[i];
            nearest = std::min(nearest, SquaredDistanceToSegment(point, edge.a, edge.b));
            bool aLeft = Side(centre, point, edge.a) > 0.0;
            bool bLeft = Side(centre, point, edge.b) > 0.0;
            if (aLeft != bLeft &&
                (Side(edge.a, edge.b, centre) > 0.0) != (Side(edge.a, edge.b, point) > 0.0)) {
                inside ^= edge.polygon;
            }
        }
        if (inside != 0) {
            return true;
        }
    }
    double reach = static_cast<double>(radius + Touch);
    double surelyIn = std::max(reach - slack, 0.0);
    double surelyOut = reach + slack;
    if (nearest <= surelyIn * surelyIn) {
        return true;
    }
    if (nearest > surelyOut * surelyOut) {
        return false;
    }
    return ShapesTouch(point, radius);
}

namespace {

/// The vertices where the area's inside angle is 180 degrees or more, for paths that neither cross nor
/// touch.
std::vector<uint32_t> InwardCorners(const std::vector<Path2D>& paths) {
    std::vector<uint32_t> bends;
    uint32_t first = 0;
    for (size_t p = 0; p < paths.size(); p++) {
        const Path2D& path = paths[p];
        const uint32_t count = static_cast<uint32_t>(path.size());
        auto keepAll = [&] {
            for (uint32_t i = 0; i < count; i++) {
                bends.push_back(first + i);
            }
        };
        double area = count >= 3 ? SignedArea(path) : 0.0;
        if (area == 0.0 || !std::isfinite(area)) {
            keepAll();
            first += count;
            continue;
        }
        // Under the even-odd rule a path inside an even number of others bounds the area from outside, and
        // one inside an odd number bounds a hole.
        bool outline = true;
        bool unclear = false;
        for (size_t q = 0; q < paths.size() && !unclear; q++) {
            if (q == p || paths[q].size() < 3) {
                continue;
            }
            switch (PathHolds(paths[q], path.front())) {
            case Inside::Yes:
                outline = !outline;
                break;
            case Inside::OnEdge:
                unclear = true;
                break;
            case Inside::No:
                break;
            }
        }
        if (unclear) {
            keepAll();
            first += count;
            continue;
        }
        // Walking the path, the area lies to the left when an outline runs anticlockwise or a hole clockwise.
        bool areaOnLeft = (area > 0.0) == outline;
        for (uint32_t i = 0; i < count; i++) {
            double turn = Turn(path[(i + count - 1) % count], path[i], path[(i + 1) % count]);
            bool convex = areaOnLeft ? turn > 0.0 : turn < 0.0;
            if (!convex) {
                bends.push_back(first + i);
            }
        }
        first += count;
    }
    return bends;
}

struct PathEdge {
    Vector2 a;
    Vector2 b;
    uint32_t path;
    uint32_t index;
    uint32_t pathSize;
};

bool Adjacent(const PathEdge& one, const PathEdge& other) {
    if (one.path != other.path) {
        return false;
    }
    uint32_t next = (one.index + 1) % one.pathSize;
    uint32_t previous = (one.index + one.pathSize - 1) % one.pathSize;
    return other.index == one.index || other.index == next || other.index == previous;
}

/// Where along a-b, from 0 to 1, the point falls square to it.
double Along(Vector2 point, Vector2 a, Vector2 b) {
    double ex = static_cast<double>(b.x) - a.x;
    double ey = static_cast<double>(b.y) - a.y;
    double length = ex * ex + ey * ey;
    double along = (static_cast<double>(point.x) - a.x) * ex + (static_cast<double>(point.y) - a.y) * ey;
    return length > 0.0 ? along / length : 0.0;
}

Vector2 At(Vector2 a, Vector2 b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) * t),
            static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * t)};
}

Vector2 Project(Vector2 point, Vector2 a, Vector2 b) {
    return At(a, b, Along(point, a, b));
}

double SquaredLength(Vector2 p, Vector2 q) {
    double dx = static_cast<double>(p.x) - q.x;
    double dy = static_cast<double>(p.y) - q.y;
    return dx * dx + dy * dy;
}

bool SegmentsCross(const PathEdge& one, const PathEdge& other) {
    auto side = [](Vector2 a, Vector2 b, Vector2 c) {
        return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
               (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
    };
    double abc = side(one.a, one.b, other.a);
    double abd = side(one.a, one.b, other.b);
    double cda = side(other.a, other.b, one.a);
    double cdb = side(other.a, other.b, one.b);
    return ((abc < 0.0) != (abd < 0.0)) && ((cda < 0.0) != (cdb < 0.0));
}

/// Whether two edges that do not cross touch, or have outside narrower than `gap` between them: asked
/// where their ends come nearest and across from the middle of each, which finds parallel sides too.
bool NarrowBetween(const PathEdge& one, const PathEdge& other, const Platform::WorldShape2D& shape,
                   float gap) {
    const std::pair<Vector2, Vector2> ends[] = {
        {one.a, Project(one.a, other.a, other.b)},
        {one.b, Project(one.b, other.a, other.b)},
        {Project(other.a, one.a, one.b), other.a},
        {Project(other.b, one.a, one.b), other.b},
    };
    const std::pair<Vector2, Vector2>* nearest = &ends[0];
    for (const std::pair<Vector2, Vector2>& pair : ends) {
        if (SquaredLength(pair.first, pair.second) < SquaredLength(nearest->first, nearest->second)) {
            nearest = &pair;
        }
    }
    double nearestSquared = SquaredLength(nearest->first, nearest->second);
    if (nearestSquared <= 4.0 * static_cast<double>(Touch) * Touch) {
        return true;
    }
    double gapSquared = static_cast<double>(gap) * gap;
    auto outsideBetween = [&](Vector2 p, Vector2 q) {
        return SquaredLength(p, q) < gapSquared && !shape.Contains((p + q) * 0.5f);
    };
    if (outsideBetween(nearest->first, nearest->second)) {
        return true;
    }
    // Sides that face each other along their length are asked across from the middle of each too.
    Vector2 middleOne = (one.a + one.b) * 0.5f;
    Vector2 middleOther = (other.a + other.b) * 0.5f;
    double oneOnOther = Along(middleOne, other.a, other.b);
    double otherOnOne = Along(middleOther, one.a, one.b);
    return (oneOnOther > 0.0 && oneOnOther < 1.0 &&
            outsideBetween(middleOne, At(other.a, other.b, oneOnOther))) ||
           (otherOnOne > 0.0 && otherOnOne < 1.0 &&
            outsideBetween(At(one.a, one.b, otherOnOne), middleOther));
}

/// Whether the area's outside is anywhere narrower than `gap` (a line sampled that coarsely could hop
/// over it), or its paths cross or touch one another.
bool HasNarrowOutside(const std::vector<Path2D>& paths, const Platform::WorldShape2D& shape, float gap) {
    std::vector<PathEdge> edges;
    Vector2 low{INFINITY};
    Vector2 high{-INFINITY};
    for (uint32_t p = 0; p < paths.size(); p++) {
        const Path2D& path = paths[p];
        uint32_t count = static_cast<uint32_t>(path.size());
        for (uint32_t i = 0; i < count; i++) {
            edges.push_back({path[i], path[(i + 1) % count], p, i, count});
            low = glm::min(low, path[i]);
            high = glm::max(high, path[i]);
        }
    }
    if (edges.empty()) {
        return false;
    }
    // Cells no narrower than the gap, and no more of them than the grid for circles has.
    double width = static_cast<double>(high.x) - low.x;
    double height = static_cast<double>(high.y) - low.y;
    if (!std::isfinite(width) || !std::isfinite(height)) {
        return true;
    }
    double wanted = static_cast<double>(std::clamp(edges.size() * CellsPerEdge, MinCells, MaxCells));
    double size = std::max({static_cast<double>(gap), std::sqrt(width * height / wanted), width / wanted,
                            height / wanted, 1e-6});
    int columns = static_cast<int>((static_cast<double>(high.x) - low.x) / size) + 1;
    int rows = static_cast<int>((static_cast<double>(high.y) - low.y) / size) + 1;
    // Each edge is filed in every cell its bounds reach; two edges nearer than the gap then share a cell
    // or sit in neighbouring ones.
    std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    auto cellOf = [&](double value, double origin, int count) {
        return std::clamp(static_cast<int>((value - origin) / size), 0, count - 1);
    };
    for (uint32_t e = 0; e < edges.size(); e++) {
        int x0 = cellOf(std::min(edges[e].a.x, edges[e].b.x), low.x, columns);
        int x1 = cellOf(std::max(edges[e].a.x, edges[e].b.x), low.x, columns);
        int y0 = cellOf(std::min(edges[e].a.y, edges[e].b.y), low.y, rows);
        int y1 = cellOf(std::max(edges[e].a.y, edges[e].b.y), low.y, rows);
        for (int y = y0; y <= y1; y++) {
            for (int x = x0; x <= x1; x++) {
                cells[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)]
                    .push_back(e);
            }
        }
    }
    for (int y = 0; y < rows; y++) {
        for (int x = 0; x < columns; x++) {
            const std::vector<uint32_t>& here =
                cells[static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x)];
            for (int dy = 0; dy <= 1; dy++) {
                for (int dx = -1; dx <= 1; dx++) {
                    if ((dy == 0 && dx < 0) || x + dx < 0 || x + dx >= columns || y + dy >= rows) {
                        continue;
                    }
                    const std::vector<uint32_t>& there =
                        cells[static_cast<size_t>(y + dy) * static_cast<size_t>(columns) +
                              static_cast<size_t>(x + dx)];
                    for (uint32_t i : here) {
                        for (uint32_t j : there) {
                            if (i >= j && (dx == 0 && dy == 0)) {
                                continue;
                            }
                            const PathEdge& one = edges[i];
                            const PathEdge& other = edges[j];
                            if (i == j || Adjacent(one, other)) {
                                continue;
                            }
                            if (SegmentsCross(one, other)) {
                                return true;
                            }
                            if (NarrowBetween(one, other, shape, gap)) {
                                return true;
                            }
                        }
                    }
                }
            }
        }
    }
    return false;
}

} // namespace

std::vector<uint32_t> BendVertices(const std::vector<Path2D>& paths, const Platform::WorldShape2D& shape,
                                   float gap) {
    if (!HasNarrowOutside(paths, shape, gap)) {
        return InwardCorners(paths);
    }
    std::vector<uint32_t> all;
    for (const Path2D& path : paths) {
        for (size_t i = 0; i < path.size(); i++) {
            all.push_back(static_cast<uint32_t>(all.size()));
        }
    }
    return all;
}

} // namespace Tovel
