/*
 * Turns floor triangles and obstacle boxes into a Detour mesh that can be searched. BakeDetourTile
 * runs Recast in a fixed order: rasterise the floor into columns of cells, cut out the obstacles,
 * shrink what is left by the agent radius, split it into regions, trace their outlines and pack
 * the resulting polygons into one tile of bytes. LoadDetourNavMesh makes a live mesh from such a
 * tile. A bake stage that fails logs its reason and yields an empty tile, which loads as a null
 * mesh. Recast's intermediate objects sit in owning pointers, so an early return frees them.
 */
#include "engine/navigation/NavigationMeshBuilder.h"

#include "engine/core/DevLog.h"
#include "engine/navigation/NavigationAreas.h"
#include "engine/navigation/NavigationGeometry.h"
#include "engine/navigation/NavigationSettings.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace floorbound {

void DetourNavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

namespace {

// The widest grid a bake accepts along each axis; a tiny cell size on a large floor would otherwise ask
// for gigabytes.
constexpr int maximumGridCells = 4096;
// Islands smaller than this (square units) are dropped; regions smaller than the merge area are joined
// to a neighbour, which keeps the polygon count down.
constexpr float minimumIslandArea = 1.0f;
constexpr float mergeRegionArea = 4.0f;
// How far (in cells) simplified outlines may stray from the sampled ones, and the longest outline edge.
constexpr float maximumOutlineError = 1.3f;
// In world units, unlike the error above: it is divided by the cell size before use, so a cell
// size of 0.25 gives 48 cells.
constexpr float maximumEdgeLength = 12.0f;
// Detour's own limit is 6 vertices per polygon; dtCreateNavMeshData refuses more.
constexpr int verticesPerPolygon = 6;
// Compact heightfields store the clearance above a span in 8 bits.
constexpr int maximumClearanceCells = 255;

// Passes Recast's warnings and errors to the log and drops its progress messages. Both arrive as
// warnings, because the stage that fails logs the error itself through Fail.
class LoggingContext : public rcContext {
public:
    LoggingContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_PROGRESS) {
            DevLog::LogWarning("navigation bake: " + std::string(message, static_cast<std::size_t>(length)));
        }
    }
};

// Makes a unique_ptr deleter out of one of Recast's free functions. The function is a template
// argument, so the deleter carries no state.
template <auto Free> struct RecastFree {
    template <class T> void operator()(T* pointer) const { Free(pointer); }
};
using HeightfieldPointer = std::unique_ptr<rcHeightfield, RecastFree<rcFreeHeightField>>;
using CompactHeightfieldPointer = std::unique_ptr<rcCompactHeightfield, RecastFree<rcFreeCompactHeightfield>>;
using ContourSetPointer = std::unique_ptr<rcContourSet, RecastFree<rcFreeContourSet>>;
using PolyMeshPointer = std::unique_ptr<rcPolyMesh, RecastFree<rcFreePolyMesh>>;
using PolyMeshDetailPointer = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcFreePolyMeshDetail>>;

void LogFailure(std::string_view reason) {
    DevLog::LogError("navigation bake: {0}", reason);
}

// The empty vector is the failure value of BakeDetourTile, so a failing stage can log and return
// in one statement.
std::vector<unsigned char> Fail(std::string_view reason) {
    LogFailure(reason);
    return {};
}

// Positive when b lies to the left of the line from origin to a: for origin (0, 0), a (1, 0) and b
// (0, 1) it is 1. Zero means the three are in line or coincide.
float Cross(const glm::vec2& origin, const glm::vec2& a, const glm::vec2& b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// The convex hull of the points, counter-clockwise (monotone chain).
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points) {
    if (points.size() < 3) {
        return points;
    }
    // Both passes below rely on this order, by x and then by y.
    std::sort(points.begin(), points.end(),
              [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<glm::vec2> hull(points.size() * 2);
    std::size_t count = 0;
    for (const glm::vec2& point : points) {
        // Dropping on 0 as well removes duplicates and points along an edge. This matters for an
        // upright box, whose top and bottom corners fall on the same four points.
        while (count >= 2 && Cross(hull[count - 2], hull[count - 1], point) <= 0) {
            --count;
        }
        hull[count++] = point;
    }
    // The upper chain walks back from the second-last point. lowerCount keeps it from popping the
    // finished lower chain: for a unit square the lower chain has 3 points, so popping needs at
    // least 4.
    for (std::size_t index = points.size() - 1, lowerCount = count + 1; index-- > 0;) {
        while (count >= lowerCount && Cross(hull[count - 2], hull[count - 1], points[index]) <= 0) {
            --count;
        }
        hull[count++] = points[index];
    }
    // The upper chain ends on the point the lower one began with, so the repeated last entry is
    // cut; the unit square goes from 5 entries to 4. Points all in one line leave just 2.
    hull.resize(count > 1 ? count - 1 : count);
    return hull;
}

// Takes the box's footprint out of the walkable area: every surface from an agent height below the box
// up to its top.
void MarkObstacle(rcContext& context, const NavigationObstacleBox& box, const NavigationSettings& settings,
                  rcCompactHeightfield& heightfield) {
    std::vector<glm::vec2> footprint;
    float bottom = INFINITY;
    float top = -INFINITY;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the index choose the side along x, y and z: corner 5 is +x, -y, +z.
        const glm::vec3 local((corner & 1 ? 0.5f : -0.5f) * box.size.x,
                              (corner & 2 ? 0.5f : -0.5f) * box.size.y,
                              (corner & 4 ? 0.5f : -0.5f) * box.size.z);
        const glm::vec3 world = box.position + box.rotation * local;
        footprint.emplace_back(world.x, world.z);
        bottom = std::min(bottom, world.y);
        top = std::max(top, world.y);
    }
    const std::vector<glm::vec2> hull = ConvexHull(std::move(footprint));
    // A footprint that collapses to a line or a point covers no area, so such a box marks nothing.
    if (hull.size() < 3) {
        return;
    }
    std::vector<float> vertices;
    for (const glm::vec2& point : hull) {
        vertices.insert(vertices.end(), {point.x, 0.0f, point.y});
    }
    // The height range applies to the whole footprint, so a tilted box blocks as if it hung at its
    // lowest corner everywhere. With its bottom at 2.5 and an agent height of 2, surfaces from 0.5
    // up to the top are taken out, while a floor at 0 stays walkable. The y of the vertices is not
    // used.
    rcMarkConvexPolyArea(&context, vertices.data(), static_cast<int>(hull.size()),
                         bottom - settings.agentHeight, top, RC_NULL_AREA, heightfield);
}

} // namespace

std::vector<unsigned char> BakeDetourTile(const NavigationGeometry& geometry,
                                          const NavigationSettings& settings) {
    const float cellSize = settings.cellSize;
    const float cellHeight = settings.cellHeight;
    // The negated comparisons refuse NaN too. The cell sizes are divisors below, so they have to
    // be above 0.
    if (!(cellSize > 0) || !(cellHeight > 0) || !(settings.agentHeight > 0) || !(settings.agentRadius >= 0)) {
        return Fail("cellSize, cellHeight and agentHeight must be above 0 and agentRadius not below 0");
    }
    if (!geometry.HasFloor()) {
        return Fail("there is no floor");
    }

    std::vector<float> vertices;
    glm::vec3 lowest(INFINITY);
    glm::vec3 highest(-INFINITY);
    for (const glm::vec3& vertex : geometry.FloorVertices()) {
        vertices.insert(vertices.end(), {vertex.x, vertex.y, vertex.z});
        lowest = glm::min(lowest, vertex);
        highest = glm::max(highest, vertex);
    }
    // A margin of a few cells, so the floor's own edges are edges inside the grid.
    const glm::vec3 margin(cellSize * 2, 1, cellSize * 2);
    const glm::vec3 boundsMin = lowest - margin;
    // Extra headroom of one agent height is added above the highest floor.
    const glm::vec3 boundsMax = highest + margin + glm::vec3(0, settings.agentHeight, 0);
    int width = 0;
    int depth = 0;
    rcCalcGridSize(&boundsMin.x, &boundsMax.x, cellSize, &width, &depth);
    // Checked before the heightfield is allocated. A floor 50 wide with a cell size of 0.01 needs
    // about 5004 cells and is refused.
    if (width > maximumGridCells || depth > maximumGridCells) {
        return Fail("the floor is too large for cellSize " + std::to_string(cellSize));
    }

    // Height and radius round up and climb rounds down, so the mesh never promises more room than
    // the agent needs. With a cell height of 0.3, an agent height of 2 becomes 7 cells and a climb
    // of 0.4 becomes 1. A negative climb counts as 0.
    const int walkableHeight =
        std::min(static_cast<int>(std::ceil(settings.agentHeight / cellHeight)), maximumClearanceCells);
    const int walkableClimb = static_cast<int>(std::floor(std::max(settings.maxClimb, 0.0f) / cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cellSize));
    const float cellArea = cellSize * cellSize;

    LoggingContext context;
    HeightfieldPointer solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, width, depth, &boundsMin.x, &boundsMax.x, cellSize,
                                       cellHeight)) {
        return Fail("out of memory for the heightfield");
    }
    const int vertexCount = static_cast<int>(geometry.FloorVertices().size());
    const int triangleCount = vertexCount / 3;
    // Floor triangles share no vertices, so the index list simply counts up.
    std::vector<int> triangles(static_cast<std::size_t>(vertexCount));
    for (int index = 0; index < vertexCount; ++index) {
        triangles[static_cast<std::size_t>(index)] = index;
    }
    // Triangles start as not walkable, and the next call marks those within maxSlope. Steeper ones
    // are still rasterised as solid, so they can block the space beneath them.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, settings.maxSlope, vertices.data(), vertexCount, triangles.data(),
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(), areas.data(),
                              triangleCount, *solid, walkableClimb)) {
        return Fail("could not rasterise the floor");
    }
    // The order matters: this call makes low bumps within climbing reach of walkable floor
    // walkable, and the next one takes away spans with too little clearance, including bumps just
    // added.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *solid);

    CompactHeightfieldPointer compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *compact)) {
        return Fail("could not build the compact heightfield");
    }
    // The compact form replaces the solid one from here on, so its memory is released before the
    // later stages allocate theirs.
    solid.reset();
    // Obstacles go before erosion, so the agent radius is kept from them as from open edges.
    for (const NavigationObstacleBox& box : geometry.ObstacleBoxes()) {
        MarkObstacle(context, box, settings, *compact);
    }
    // Regions are grown from the distance field, which has to be computed on the area already
    // eroded. The area limits are converted to cells: with a cell size of 0.25 a cell covers
    // 0.0625, so islands need 16 cells and merging applies below 64.
    if (!rcErodeWalkableArea(&context, walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, static_cast<int>(std::ceil(minimumIslandArea / cellArea)),
                        static_cast<int>(std::ceil(mergeRegionArea / cellArea)))) {
        return Fail("could not build the walkable regions");
    }

    ContourSetPointer contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, maximumOutlineError,
                                      static_cast<int>(maximumEdgeLength / cellSize), *contours)) {
        return Fail("could not trace the walkable outlines");
    }
    PolyMeshPointer polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, verticesPerPolygon, *polygons)) {
        return Fail("could not build the walkable polygons");
    }
    // The stages above succeed even when no walkable cell is left, so an empty result needs its
    // own check.
    if (polygons->npolys == 0) {
        return Fail("nothing is walkable (floors steeper than maxSlope, or covered by obstacles)");
    }
    // Adds height samples every 6 cells so that the surface follows the floor to about one cell
    // height, where the flat polygons alone would cut across slopes.
    PolyMeshDetailPointer detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, cellSize * 6, cellHeight, *detail)) {
        return Fail("could not build the surface heights");
    }
    // Recast leaves the flags at 0, and a polygon without flags passes no query filter. The flag
    // is the area's bit, 1 for area 0, as NavigationMesh::FilterFor expects.
    for (int index = 0; index < polygons->npolys; ++index) {
        polygons->areas[index] = NavigationAreas::walkable;
        polygons->flags[index] = 1 << NavigationAreas::walkable;
    }

    // Zeroed first, so the fields not set here, such as the off-mesh connections, stay empty. The
    // pointers are borrowed from polygons and detail, which must live until the data is created.
    dtNavMeshCreateParams parameters{};
    parameters.verts = polygons->verts;
    parameters.vertCount = polygons->nverts;
    parameters.polys = polygons->polys;
    parameters.polyAreas = polygons->areas;
    parameters.polyFlags = polygons->flags;
    parameters.polyCount = polygons->npolys;
    parameters.nvp = polygons->nvp;
    parameters.detailMeshes = detail->meshes;
    parameters.detailVerts = detail->verts;
    parameters.detailVertsCount = detail->nverts;
    parameters.detailTris = detail->tris;
    parameters.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts given to Recast.
    parameters.walkableHeight = settings.agentHeight;
    parameters.walkableRadius = settings.agentRadius;
    parameters.walkableClimb = settings.maxClimb;
    std::copy_n(polygons->bmin, 3, parameters.bmin);
    std::copy_n(polygons->bmax, 3, parameters.bmax);
    parameters.cs = cellSize;
    parameters.ch = cellHeight;
    // The bounding volume tree lets box searches skip most polygons instead of testing each one.
    parameters.buildBvTree = true;
    unsigned char* tile = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&parameters, &tile, &tileSize)) {
        return Fail("could not build the mesh data");
    }
    // Detour allocated the tile, so it goes back through dtFree once its bytes are copied.
    std::vector<unsigned char> result(tile, tile + tileSize);
    dtFree(tile);
    return result;
}

DetourNavMeshPointer LoadDetourNavMesh(const std::vector<unsigned char>& tile) {
    // BakeDetourTile has already logged the reason for an empty tile, so this returns without a
    // message.
    if (tile.empty()) {
        return nullptr;
    }
    // The mesh writes its links into the tile's own bytes, so it gets a copy it frees itself.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    if (!data) {
        LogFailure("out of memory for the mesh data");
        return nullptr;
    }
    std::copy(tile.begin(), tile.end(), data);
    DetourNavMeshPointer mesh(dtAllocNavMesh());
    if (!mesh) {
        // Until init succeeds nothing else owns the copy, so each failure from here on has to free
        // it.
        dtFree(data);
        LogFailure("out of memory for the mesh");
        return nullptr;
    }
    // DT_TILE_FREE_DATA hands the copy over to the mesh, but only when init succeeds.
    if (dtStatusFailed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        LogFailure("could not load the mesh data");
        return nullptr;
    }
    return mesh;
}

DetourNavMeshPointer BuildDetourNavMesh(const NavigationGeometry& geometry,
                                        const NavigationSettings& settings) {
    // The tile is a temporary that ends with this statement; the mesh lives on because it owns its
    // copy.
    return LoadDetourNavMesh(BakeDetourTile(geometry, settings));
}

} // namespace floorbound
