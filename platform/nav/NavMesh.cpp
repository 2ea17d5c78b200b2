/*
 * Keeps convex polygons from the added data sets in one shared list and answers point and path
 * queries on it in x and y, carrying z over from the source point. Adding or removing data
 * rebuilds the links between polygons that share an edge, and a path search walks those links. The
 * search finds the polygon under the start, spreads outward by cost, picks an end polygon, and has
 * a funnel turn the crossed edges into corners. Links are indices into the list, so a change that
 * leaves polygons behind must be followed by a relink before the next search.
 */
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/base/StaticState.h"

namespace platform {
namespace {

// One stored polygon. Its centre is the plain average of the vertices and serves as its node in
// the search; instance is the id by which a whole data set is removed.
struct Poly {
    std::vector<Vector2> pts;  // counter-clockwise
    int32_t area;
    int32_t instance;
    Vector2 centre;
    struct Link {
        int32_t to;
        int32_t edge;  // edge index: pts[edge] → pts[edge + 1]
    };
    // Holds indices into NavState::polys, which go stale when that list changes; Relink refills
    // them.
    std::vector<Link> links;
};

struct NavState {
    std::vector<Poly> polys;
    int32_t nextInstance = 0;
    std::array<float, 32> costs;
    // Each area starts at cost 1, so until SetAreaCost is called a route is priced by
    // centre-to-centre distance alone.
    NavState() { costs.fill(1.0f); }
};
NavState& S() { return StaticState<NavState>::Get(); }

float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= 1e-4f && std::fabs(a.y - b.y) <= 1e-4f; }

// On a counter-clockwise outline an inner point lies left of every edge, so one clearly negative
// cross product rules the point out. The small negative limit keeps points on an edge inside
// despite rounding, so a point on a shared edge belongs to both polygons. An outline of fewer than
// three points contains nothing.
bool Inside(const Poly& p, Vector2 q) {
    const size_t n = p.pts.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(p.pts[i], p.pts[(i + 1) % n], q) < -1e-5f) return false;
    return n >= 3;
}

Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // A zero-length edge would otherwise divide by zero below.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

Vector2 ClosestOnPoly(const Poly& p, Vector2 q) {
    if (Inside(p, q)) return q;
    Vector2 best = p.pts.front();
    float bestD = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < p.pts.size(); ++i) {
        const Vector2 c = ClosestOnSegment(p.pts[i], p.pts[(i + 1) % p.pts.size()], q);
        const float d = (c - q).sqrMagnitude();
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

// Area numbers wrap at 32, so area 33 tests bit 1. A mask of -1 has all bits set and admits every
// area.
bool InMask(int32_t mask, int32_t area) { return (static_cast<uint32_t>(mask) & (1u << (area & 31))) != 0; }

// Starts from scratch because erasing a polygon shifts the indices of those after it. Each pair of
// polygons is compared edge by edge, so the work grows with the square of the polygon count.
void Relink() {
    auto& polys = S().polys;
    for (Poly& p : polys) p.links.clear();
    for (size_t i = 0; i < polys.size(); ++i)
        for (size_t j = i + 1; j < polys.size(); ++j) {
            Poly& a = polys[i];
            Poly& b = polys[j];
            for (size_t ea = 0; ea < a.pts.size(); ++ea) {
                const Vector2 a0 = a.pts[ea], a1 = a.pts[(ea + 1) % a.pts.size()];
                for (size_t eb = 0; eb < b.pts.size(); ++eb) {
                    const Vector2 b0 = b.pts[eb], b1 = b.pts[(eb + 1) % b.pts.size()];
                    // Counter-clockwise neighbours run along their common edge in opposite
                    // directions: (1,0) to (1,1) in the left square is (1,1) to (1,0) in the right
                    // one. Starts are therefore matched with ends. An edge that covers only part
                    // of a longer one makes no link.
                    if (Near(a0, b1) && Near(a1, b0)) {
                        a.links.push_back({static_cast<int32_t>(j), static_cast<int32_t>(ea)});
                        b.links.push_back({static_cast<int32_t>(i), static_cast<int32_t>(eb)});
                    }
                }
            }
        }
}

int32_t FindPoly(Vector2 q, int32_t mask) {
    const auto& polys = S().polys;
    for (size_t i = 0; i < polys.size(); ++i)
        if (InMask(mask, polys[i].area) && Inside(polys[i], q)) return static_cast<int32_t>(i);
    return -1;
}

// Simple stupid funnel over portals (left, right as seen walking through).
std::vector<Vector2> Funnel(const std::vector<std::pair<Vector2, Vector2>>& portals) {
    // Example: from (0.5,0.5) through the unit squares at (0,0), (1,0) and (1,1) to (1.2,1.8), the
    // portals between are (1,1)/(1,0) and (1,1)/(2,1). The end lies left of the line from the
    // start through (1,1), so (1,1) becomes a corner and the result is (0.5,0.5), (1,1),
    // (1.2,1.8).
    std::vector<Vector2> out;
    if (portals.empty()) return out;
    Vector2 apex = portals[0].first, left = portals[0].first, right = portals[0].second;
    size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    out.push_back(apex);
    for (size_t i = 1; i < portals.size(); ++i) {
        const Vector2 l = portals[i].first, r = portals[i].second;
        // A right point that doesn't widen the funnel becomes its new right side, unless it has
        // crossed the left side; then the path must bend around the left point. The left side
        // below mirrors this.
        if (Cross(apex, right, r) >= 0.0f) {
            if (Near(apex, right) || Cross(apex, left, r) <= 0.0f) {
                right = r;
                rightIndex = i;
            } else {
                apex = left;
                apexIndex = leftIndex;
                if (!Near(out.back(), apex)) out.push_back(apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                // Later portals were judged from the old apex, so they are scanned again; the
                // loop's increment moves on to the one just after the new apex.
                i = apexIndex;
                continue;
            }
        }
        if (Cross(apex, left, l) <= 0.0f) {
            if (Near(apex, left) || Cross(apex, right, l) >= 0.0f) {
                left = l;
                leftIndex = i;
            } else {
                apex = right;
                apexIndex = rightIndex;
                if (!Near(out.back(), apex)) out.push_back(apex);
                left = right = apex;
                leftIndex = rightIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    const Vector2 end = portals.back().first;
    // The size test gives at least two corners even when start and end coincide.
    if (!Near(out.back(), end) || out.size() == 1) out.push_back(end);
    return out;
}

}  // namespace

int32_t NavMeshPath::GetCornersNonAlloc(std::vector<Vector3>& out) const {
    // The size of out is the capacity: it is never resized, and an empty one yields 0.
    const size_t n = std::min(out.size(), corners_.size());
    std::copy(corners_.begin(), corners_.begin() + static_cast<std::ptrdiff_t>(n), out.begin());
    return static_cast<int32_t>(n);
}

float NavMeshPath::Length() const {
    float len = 0.0f;
    for (size_t i = 1; i < corners_.size(); ++i) len += Vector3::Distance(corners_[i - 1], corners_[i]);
    return len;
}

NavMeshDataInstance NavMesh::AddNavMeshData(const NavMeshData& data) {
    NavState& s = S();
    // Incrementing first makes the first id 1, which leaves 0 for a handle that isn't valid.
    const int32_t id = ++s.nextInstance;
    for (const auto& src : data.polygons) {
        Poly p;
        p.pts = src.points;
        p.area = src.area;
        p.instance = id;
        // Sums twice the signed area: the clockwise square (0,0), (0,1), (1,1), (1,0) gives -2 and
        // is reversed. Inside, Relink and the left/right choice in CalculatePath depend on this
        // uniform winding.
        float area = 0.0f;
        for (size_t i = 0; i < p.pts.size(); ++i) {
            const Vector2 u = p.pts[i], v = p.pts[(i + 1) % p.pts.size()];
            area += u.x * v.y - v.x * u.y;
        }
        if (area < 0.0f) std::reverse(p.pts.begin(), p.pts.end());
        Vector2 c;
        for (Vector2 q : p.pts) c += q;
        p.centre = p.pts.empty() ? c : c / static_cast<float>(p.pts.size());
        s.polys.push_back(std::move(p));
    }
    Relink();
    return {id};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    std::erase_if(S().polys, [&](const Poly& p) { return p.instance == instance.id; });
    Relink();
}

// Links vanish with their polygons, so no relink is needed. Area costs and the id counter stay, so
// an old handle won't match data added later.
void NavMesh::RemoveAllNavMeshData() {
    S().polys.clear();
}

void NavMesh::SetAreaCost(int32_t area, float cost) { S().costs[static_cast<size_t>(area & 31)] = cost; }
float NavMesh::GetAreaCost(int32_t area) { return S().costs[static_cast<size_t>(area & 31)]; }

// Keeps the nearest point over the polygons in the mask; on a tie the earlier polygon wins.
// Distance ignores z, and a point exactly maxDistance away still counts.
bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
    hit = NavMeshHit{};
    const Vector2 q{source.x, source.y};
    float bestD = std::numeric_limits<float>::infinity();
    for (const Poly& p : S().polys) {
        if (!InMask(areaMask, p.area)) continue;
        const Vector2 c = ClosestOnPoly(p, q);
        const float d = Vector2::Distance(c, q);
        if (d < bestD) {
            bestD = d;
            hit.position = {c.x, c.y, source.z};
            hit.mask = static_cast<int32_t>(1u << (p.area & 31));
        }
    }
    if (bestD > maxDistance) {
        hit = NavMeshHit{};
        hit.position = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::infinity()};
        hit.distance = std::numeric_limits<float>::infinity();
        return false;
    }
    hit.distance = bestD;
    hit.normal = {0.0f, 0.0f, -1.0f};
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
    // Reset first, so a start off the mesh leaves an empty, invalid path and not an earlier
    // result.
    path.corners_.clear();
    path.status = NavMeshPathStatus::PathInvalid;
    const auto& polys = S().polys;
    const Vector2 from{source.x, source.y};
    Vector2 to{target.x, target.y};
    const int32_t start = FindPoly(from, areaMask);
    if (start < 0) return false;

    // Every polygon reachable from the start (Dijkstra with the A* heuristic left out, so the
    // nearest reachable point to an unreachable target is found too).
    const size_t n = polys.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int32_t> prev(n, -1), prevEdge(n, -1);
    using Item = std::pair<float, int32_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    cost[static_cast<size_t>(start)] = 0.0f;
    open.push({0.0f, start});
    while (!open.empty()) {
        const auto [c, i] = open.top();
        open.pop();
        // A polygon is pushed again when a cheaper way to it turns up; the older, dearer entries
        // are dropped here.
        if (c > cost[static_cast<size_t>(i)]) continue;
        const Poly& p = polys[static_cast<size_t>(i)];
        for (const Poly::Link& l : p.links) {
            const Poly& q = polys[static_cast<size_t>(l.to)];
            if (!InMask(areaMask, q.area)) continue;
            // The polygon being entered sets the price: centres 1 apart cost 3 if its area costs
            // 3.
            const float step = Vector2::Distance(p.centre, q.centre) * GetAreaCost(q.area);
            if (c + step < cost[static_cast<size_t>(l.to)]) {
                cost[static_cast<size_t>(l.to)] = c + step;
                prev[static_cast<size_t>(l.to)] = i;
                prevEdge[static_cast<size_t>(l.to)] = l.edge;
                open.push({c + step, l.to});
            }
        }
    }
    int32_t goal = -1;
    // Finite cost means reached, so a target on a cut-off polygon is handled like one off the
    // mesh.
    for (size_t i = 0; i < n; ++i)
        if (std::isfinite(cost[i]) && Inside(polys[i], to)) {
            goal = static_cast<int32_t>(i);
            break;
        }
    NavMeshPathStatus status = NavMeshPathStatus::PathComplete;
    if (goal < 0) {
        status = NavMeshPathStatus::PathPartial;
        float bestD = std::numeric_limits<float>::infinity();
        Vector2 bestP = from;
        for (size_t i = 0; i < n; ++i) {
            if (!std::isfinite(cost[i])) continue;
            const Vector2 c = ClosestOnPoly(polys[i], to);
            const float d = (c - to).sqrMagnitude();
            if (d < bestD) {
                bestD = d;
                bestP = c;
                goal = static_cast<int32_t>(i);
            }
        }
        to = bestP;
    }
    std::vector<int32_t> chain;
    // The start polygon's prev is -1, which ends the walk back from the goal.
    for (int32_t i = goal; i >= 0; i = prev[static_cast<size_t>(i)]) chain.push_back(i);
    std::reverse(chain.begin(), chain.end());
    std::vector<std::pair<Vector2, Vector2>> portals;
    // Zero-width portals at both ends pin the funnel to the exact start and end points.
    portals.push_back({from, from});
    for (size_t k = 1; k < chain.size(); ++k) {
        const Poly& p = polys[static_cast<size_t>(chain[k - 1])];
        int32_t edge = -1;
        for (const Poly::Link& l : p.links)
            if (l.to == chain[k]) edge = l.edge;
        // Walking out of a counter-clockwise polygon, an edge's first point is on the right and
        // its second on the left.
        const Vector2 right = p.pts[static_cast<size_t>(edge)];
        const Vector2 left = p.pts[(static_cast<size_t>(edge) + 1) % p.pts.size()];
        portals.push_back({left, right});
    }
    portals.push_back({to, to});
    for (Vector2 c : Funnel(portals)) path.corners_.push_back({c.x, c.y, source.z});
    path.status = status;
    return true;
}

}  // namespace platform
