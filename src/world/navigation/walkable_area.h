#pragma once
/// The walkable area of a mesh as route finding asks about it: whether a circle at a point touches any of
/// its polygons, thousands of times along the lines that a route might take, and at which vertices a
/// shortest route can bend.
///
/// A grid over the polygons' edges settles most points from their cell alone: a cell that no edge comes
/// near lies wholly on the area or wholly off it. A point in a cell near an edge measures its distance to
/// the few edges filed there, and tells whether it is inside from the cell's centre, known when the grid is
/// made (or from a point near it when the centre lies on an edge), and the filed edges between the two. One
/// that lies right at the circle's reach asks the polygons themselves, so every answer is the one the
/// polygons give, and no answer walks every edge of a long area.

#include "platform/physics/shape2d.h"

#include <cstdint>
#include <vector>

namespace Tovel {

class WalkableArea {
public:
    WalkableArea() = default;
    /// The polygons placed in the world, and the paths each was placed from, in the same order.
    WalkableArea(std::vector<Platform::WorldShape2D> shapes,
                 const std::vector<std::vector<Platform::Path2D>>& paths);

    const std::vector<Platform::WorldShape2D>& Shapes() const { return shapes; }
    /// Files the edges for circles of `radius`; nothing to do when they are filed for it already.
    void PrepareFor(float radius);
    /// Whether a circle of `radius` at `point` touches any of the polygons. Quick for the radius prepared
    /// for; any other radius asks every polygon.
    bool Touches(Platform::Vector2 point, float radius) const;

private:
    struct Edge {
        Platform::Vector2 a;
        Platform::Vector2 b;
        /// Which polygon the edge belongs to, as a bit: a point is inside when it is inside any of them.
        uint64_t polygon = 0;
    };

    /// `Tangled` cells lie near an edge, and so does every point they could be measured from, so their
    /// points ask the polygons.
    enum class Cell : uint8_t { Off, On, NearEdge, Tangled };

    bool ShapesTouch(Platform::Vector2 point, float radius) const;
    bool CellContains(Platform::Vector2 point) const;
    void FileEdges(double margin);
    /// Which polygons hold each cell's centre, row by row along lines through the centres.
    void FindCentres();
    Platform::Vector2 Centre(int column, int row) const;
    static constexpr uint8_t ReferenceSpots = 9;
    Platform::Vector2 Reference(int column, int row, uint8_t spot) const;

    std::vector<Platform::WorldShape2D> shapes;
    std::vector<Edge> allEdges;
    /// Whether the edges alone tell which polygons hold a point: no more polygons than bits, each with edges.
    bool edgesTellInside = false;
    /// How far rounding can move a distance measured here from the polygons' own, in world units.
    double slack = 0.0;

    float preparedRadius = -1.0f;
    Platform::Vector2 gridMin{0.0f};
    float cellSize = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<Cell> cells;
    /// The polygons that hold each cell's centre, a bit each; empty when there are too many to tell apart,
    /// or a polygon without edges, and every point near an edge asks the polygons.
    std::vector<uint64_t> centreInside;
    /// Which point of a cell near an edge its points are measured from: 0 its centre, whose polygons
    /// `centreInside` then holds, else one of the points round it, whose polygons it holds instead.
    std::vector<uint8_t> referenceSpot;
    /// The edges near cell i are `cellEdges[cellStarts[i]]` up to `cellEdges[cellStarts[i + 1]]`.
    std::vector<uint32_t> cellStarts;
    std::vector<Edge> cellEdges;
};

/// The vertices, by their place in the paths laid end to end, at which a shortest route over the filled
/// paths can turn: those where the area's inside angle is 180 degrees or more. A route that turned at any
/// other vertex would be made shorter by cutting the corner. That holds only while lines see what the
/// area shows, so every vertex stays where paths cross or touch, or where the outside is anywhere
/// narrower than `gap`, across which a line tested at points that far apart could hop. A path whose
/// inside cannot be told (too few points, no area) keeps all its vertices too.
std::vector<uint32_t> BendVertices(const std::vector<Platform::Path2D>& paths,
                                   const Platform::WorldShape2D& shape, float gap);

} // namespace Tovel
