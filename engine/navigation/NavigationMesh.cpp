/*
 * Pairs a baked Detour mesh with the query object that searches it, and answers nearest-point and
 * path questions on it. Bake builds the mesh and passes it to Create, which turns down one that
 * cannot be searched, so a caller that gets an instance has a working query. CalculatePath snaps
 * its start to the mesh, lets FindRoute choose the polygons and then draws the corners through
 * them. The searches share one query object and its scratch nodes, so two must not run at once on
 * the same instance.
 */
#include "engine/navigation/NavigationMesh.h"

#include "engine/core/DevLog.h"
#include "engine/navigation/NavigationGeometry.h"

#include <glm/geometric.hpp>

namespace floorbound {

namespace {

// Search nodes of the query object: ample for a room, whose meshes have a few hundred polygons.
constexpr int maximumSearchNodes = 2048;
// A path end this close (horizontally) to the point asked for has reached it.
constexpr float reachedTolerance = 0.01f;

// Height is left out because a target may float over the floor: a point 1.5 straight above the
// mesh counts as 0 away.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

} // namespace

void NavigationMesh::QueryDeleter::operator()(dtNavMeshQuery* doomed) const {
    dtFreeNavMeshQuery(doomed);
}

std::unique_ptr<NavigationMesh> NavigationMesh::Bake(const NavigationGeometry& geometry,
                                                     const NavigationSettings& settings) {
    return Create(BuildDetourNavMesh(geometry, settings), settings);
}

std::unique_ptr<NavigationMesh> NavigationMesh::Create(DetourNavMeshPointer baked,
                                                       const NavigationSettings& settings) {
    // Coming from Bake, the builder has already logged why there is no mesh, so no second message
    // is written.
    if (!baked) {
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<NavigationMesh> result(new NavigationMesh(std::move(baked), settings));
    if (!result->query) {
        DevLog::LogError("navigation bake: could not set up the mesh queries");
        return nullptr;
    }
    return result;
}

NavigationMesh::NavigationMesh(DetourNavMeshPointer baked, const NavigationSettings& settings)
    : mesh(std::move(baked)), query(dtAllocNavMeshQuery()), settings(settings) {
    // A failed init drops the query, and Create reads the empty pointer as the failure. The query
    // keeps a raw pointer to the mesh; mesh is declared before query and so is destroyed after it.
    if (query && dtStatusFailed(query->init(mesh.get(), maximumSearchNodes))) {
        query.reset();
    }
}

NavigationMesh::~NavigationMesh() = default;

dtQueryFilter NavigationMesh::FilterFor(int areaMask) {
    dtQueryFilter filter;
    // Detour lets a polygon through when its flags share a bit with these 16. Mask -1 becomes
    // 0xffff and matches the flag 1 that the bake writes for area 0; mask 0 matches nothing.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    return filter;
}

std::optional<NavigationHit> NavigationMesh::SamplePosition(const glm::vec3& position, float maxDistance,
                                                            int areaMask) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) {
        return std::nullopt;
    }
    // The box holds the whole sphere of `maxDistance`; its corners are cut off by the distance check.
    const glm::vec3 halfExtents(maxDistance);
    const dtQueryFilter filter = FilterFor(areaMask);
    dtPolyRef polygon = 0;
    glm::vec3 nearest(0);
    // The search also succeeds when the box holds no polygon, leaving the reference 0, so the
    // status alone is not enough.
    if (dtStatusFailed(query->findNearestPoly(&position.x, &halfExtents.x, &filter, &polygon, &nearest.x)) ||
        polygon == 0) {
        return std::nullopt;
    }
    const float distance = glm::distance(position, nearest);
    // With a maxDistance of 1, a nearest point 0.9 away along both x and z lies in the box but is
    // 1.27 away, and is refused.
    if (distance > maxDistance) {
        return std::nullopt;
    }
    return NavigationHit{nearest, distance};
}

// The route starts out invalid, and its polygon list is empty exactly when it stays so.
NavigationMesh::Route NavigationMesh::FindRoute(dtPolyRef startPolygon, const glm::vec3& start,
                                                const glm::vec3& to, const dtQueryFilter& filter) const {
    Route route;
    const glm::vec3 searchExtents(settings.destinationSearchDistance);
    dtPolyRef endPolygon = 0;
    glm::vec3 end(0);
    if (dtStatusFailed(query->findNearestPoly(&to.x, &searchExtents.x, &filter, &endPolygon, &end.x)) ||
        endPolygon == 0) {
        return route;
    }
    // Detour fills an array of fixed capacity, so the vector is sized to the limit first and cut
    // to the real count afterwards.
    route.polygons.resize(maximumRoutePolygons);
    int count = 0;
    if (dtStatusFailed(query->findPath(startPolygon, endPolygon, &start.x, &end.x, &filter,
                                       route.polygons.data(), &count, maximumRoutePolygons)) ||
        count == 0) {
        route.polygons.clear();
        return route;
    }
    route.polygons.resize(static_cast<std::size_t>(count));
    // findPath also succeeds when it falls short, so the last polygon is what shows whether the
    // route arrived.
    if (route.polygons.back() != endPolygon) {
        // The end cannot be reached: stop at the reachable point nearest it.
        query->closestPointOnPoly(route.polygons.back(), &end.x, &route.end.x, nullptr);
        route.status = NavigationPathStatus::partial;
        return route;
    }
    route.end = end;
    // Arriving in endPolygon is not enough: for a target 0.5 outside the mesh edge the route ends
    // on the edge and is partial.
    route.status = HorizontalDistance(end, to) <= reachedTolerance ? NavigationPathStatus::complete
                                                                   : NavigationPathStatus::partial;
    return route;
}

NavigationPath NavigationMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, int areaMask) const {
    NavigationPath path;
    const dtQueryFilter filter = FilterFor(areaMask);
    // The start must be on the mesh, as an agent standing there would be.
    const glm::vec3 startExtents(settings.agentRadius * 2, settings.agentHeight, settings.agentRadius * 2);
    dtPolyRef startPolygon = 0;
    glm::vec3 start(0);
    if (dtStatusFailed(query->findNearestPoly(&from.x, &startExtents.x, &filter, &startPolygon, &start.x)) ||
        startPolygon == 0) {
        return path;
    }
    const Route route = FindRoute(startPolygon, start, to, filter);
    if (route.status == NavigationPathStatus::invalid) {
        return path;
    }
    std::vector<glm::vec3> corners(maximumRoutePolygons);
    std::vector<unsigned char> flags(maximumRoutePolygons);
    std::vector<dtPolyRef> cornerPolygons(maximumRoutePolygons);
    int count = 0;
    // Reduces the polygon corridor to its turning points, with the start and the end among them.
    // The path gets its status only after this succeeds, so a failure returns it untouched.
    if (dtStatusFailed(query->findStraightPath(
            &start.x, &route.end.x, route.polygons.data(), static_cast<int>(route.polygons.size()),
            &corners[0].x, flags.data(), cornerPolygons.data(), &count, maximumRoutePolygons))) {
        return path;
    }
    corners.resize(static_cast<std::size_t>(count));
    path.status = route.status;
    path.corners = std::move(corners);
    return path;
}

} // namespace floorbound
