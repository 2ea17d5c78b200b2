/*
 * Moves agents along navigation-mesh paths, one step per Update phase, through a shared service
 * that lists the enabled ones. Setting a destination only records a request; the agent's next
 * update plans the path, and later updates walk it. The agent keeps its own position, which
 * queries and planning use, and copies it to the transform while updatePosition is set. During a
 * walk the path's first corner follows that position, so the path's length is the distance left.
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/FrameService.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

// After tweens have placed objects, before the stand-ins read them.
constexpr int kNavigationOrder = 650;
// A point this close to a polygon stands on it.
constexpr float kOnMeshTolerance = 1e-3f;
constexpr float kArrivalSlack = 1e-3f;

// Holds raw pointers it doesn't own, so an agent must take itself off the list before it dies.
class NavAgentService final : public IFrameService {
public:
    NavAgentService() : runtime_(&Runtime::Current()) {
        runtime_->AddFrameService(FramePhase::Update, this, kNavigationOrder);
    }
    ~NavAgentService() override {
        // Unregisters only if the runtime captured at construction is still the current one;
        // otherwise that pointer isn't used.
        if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::Update, this);
    }
    void Add(NavMeshAgent* a) {
        if (std::find(items_.begin(), items_.end(), a) == items_.end()) items_.push_back(a);
    }
    void Remove(NavMeshAgent* a) {
        auto it = std::find(items_.begin(), items_.end(), a);
        if (it == items_.end()) return;
        // Erasing inside the frame loop would shift later agents and skip one, so the slot is
        // nulled and swept once the loop ends.
        if (iterating_) {
            *it = nullptr;
            dirty_ = true;
        } else {
            items_.erase(it);
        }
    }
    void OnFramePhase(FramePhase) override {
        const float dt = Time::deltaTime();
        iterating_ = true;
        // The count is taken up front, so an agent added during the loop gets its first update in
        // the next one.
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (NavMeshAgent* a = items_[i]) Guarded([&] { a->NavUpdate(dt); });
        iterating_ = false;
        if (dirty_) {
            std::erase(items_, nullptr);
            dirty_ = false;
        }
    }

    NavMeshAgent::PathPlanner planner;

private:
    Runtime* runtime_;
    std::vector<NavMeshAgent*> items_;
    bool iterating_ = false;
    bool dirty_ = false;
};

NavAgentService& Service() { return StaticState<NavAgentService>::Get(); }

// Uses the planner installed through SetPathPlanner if there is one, else the built-in search.
// Both Plan and the public CalculatePath come through here, so they agree on routes.
bool Planned(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path) {
    if (StaticState<NavAgentService>::Exists() && Service().planner)
        return Service().planner(source, target, areaMask, path);
    return NavMesh::CalculatePath(source, target, areaMask, path);
}

}  // namespace

// Copies the settings only. Position, path, destination and velocity are left out, and the copy
// joins the service in its own OnEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation),
      updateUpAxis(o.updateUpAxis),
      speed(o.speed),
      acceleration(o.acceleration),
      angularSpeed(o.angularSpeed),
      stoppingDistance(o.stoppingDistance),
      radius(o.radius),
      height(o.height),
      areaMask(o.areaMask) {}

NavMeshAgent::~NavMeshAgent() {
    if (StaticState<NavAgentService>::Exists()) Service().Remove(this);
}

void NavMeshAgent::SetPathPlanner(PathPlanner planner) { Service().planner = std::move(planner); }

bool NavMeshAgent::isOnNavMesh() const {
    if (!isActiveAndEnabled()) return false;
    NavMeshHit hit;
    return NavMesh::SamplePosition(position_, hit, kOnMeshTolerance, areaMask);
}

// Infinity means not known yet or no route found, while 0 means no destination, so a caller
// testing for arrival won't mistake a pending or failed plan for one.
float NavMeshAgent::remainingDistance() const {
    if (pending_) return std::numeric_limits<float>::infinity();
    if (!hasDestination_) return 0.0f;
    if (!hasPath_) return std::numeric_limits<float>::infinity();
    return path_.Length();
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isOnNavMesh()) {
        Debug::LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
                        this);
        return false;
    }
    // An earlier path stays in place until the next NavUpdate replaces it; meanwhile
    // remainingDistance reads infinity.
    destination_ = target;
    hasDestination_ = true;
    pending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    path_.ClearCorners();
    pending_ = false;
    hasPath_ = false;
    hasDestination_ = false;
    velocity_ = Vector3::zero();
}

bool NavMeshAgent::Warp(Vector3 position) {
    NavMeshHit hit;
    // Sampling comes before the reset, so a failed warp leaves the current path and position as
    // they were. The lower bound lets an agent with zero radius still land on the mesh.
    if (!NavMesh::SamplePosition(position, hit, std::max(radius, kOnMeshTolerance), areaMask)) return false;
    ResetPath();
    position_ = hit.position;
    transform()->set_position(position_);
    return true;
}

bool NavMeshAgent::CalculatePath(Vector3 targetPosition, NavMeshPath& path) const {
    path.ClearCorners();
    if (!isOnNavMesh()) return false;
    return Planned(position_, targetPosition, areaMask, path);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (!isOnNavMesh() || path.corners().empty()) return false;
    path_ = path;
    // The given path may start elsewhere, so its first corner is moved to the agent. The corners
    // after it are taken as they are.
    path_.corners_.front() = position_;
    destination_ = path_.corners_.back();
    hasDestination_ = true;
    hasPath_ = path_.status != NavMeshPathStatus::PathInvalid;
    pending_ = false;
    return hasPath_;
}

// Registers the agent even if no mesh is within reach; NavUpdate tries Place again each frame, so
// a mesh added later is picked up.
void NavMeshAgent::OnEnable() {
    position_ = transform()->position();
    Place();
    Service().Add(this);
}

void NavMeshAgent::OnDisable() {
    if (StaticState<NavAgentService>::Exists()) Service().Remove(this);
    ResetPath();
}

void NavMeshAgent::OnDestroy() {
    if (StaticState<NavAgentService>::Exists()) Service().Remove(this);
}

bool NavMeshAgent::Place() {
    NavMeshHit hit;
    if (NavMesh::SamplePosition(position_, hit, kOnMeshTolerance, areaMask)) return true;
    if (!NavMesh::SamplePosition(position_, hit, std::max(radius, kOnMeshTolerance), areaMask)) return false;
    position_ = hit.position;
    if (updatePosition) transform()->set_position(position_);
    return true;
}

void NavMeshAgent::Plan() {
    // Cleared before planning, so a failed plan isn't repeated every frame; it takes a new
    // SetDestination to try again.
    pending_ = false;
    hasPath_ = Planned(position_, destination_, areaMask, path_);
    // A planner that reports success without corners counts as failed, because NavUpdate reads the
    // first corner whenever hasPath_ is set.
    if (!hasPath_ || path_.corners_.empty()) {
        hasPath_ = false;
        path_.corners_.clear();
        path_.status = NavMeshPathStatus::PathInvalid;
    }
}

void NavMeshAgent::NavUpdate(float deltaTime) {
    // Zeroed first, so each early return below reports an agent standing still.
    velocity_ = Vector3::zero();
    if (!isActiveAndEnabled() || !Place()) return;
    if (pending_) {
        Plan();
        return;
    }
    if (!hasPath_) return;
    std::vector<Vector3>& corners = path_.corners_;
    corners.front() = position_;
    const float remaining = path_.Length();
    if (remaining <= stoppingDistance || deltaTime <= 0.0f) return;
    // A stop short of the end lands a little inside the stopping distance, so the corners' length
    // reads as arrived despite rounding.
    float step = speed * deltaTime;
    // With stoppingDistance 1 and 1.2 left, the step is cut to 0.201. That leaves 0.999, and the
    // next update stops at the check above.
    if (stoppingDistance > 0.0f) step = std::min(step, remaining - stoppingDistance + kArrivalSlack);
    step = std::min(step, remaining);
    if (step <= 0.0f) return;
    Vector3 at = position_;
    // Spends the step leg by leg. With legs of 1 and 2 and a step of 1.5, the first leg uses up 1,
    // and the agent ends 0.5 into the second.
    size_t next = 1;
    while (next < corners.size()) {
        const float leg = Vector3::Distance(at, corners[next]);
        if (step < leg) {
            at = Vector3::MoveTowards(at, corners[next], step);
            break;
        }
        step -= leg;
        at = corners[next];
        ++next;
    }
    // Corners walked past are dropped; the path starts where the agent now stands.
    if (next >= corners.size()) next = corners.size() - 1;
    // The last corner is kept even when reached, so the finished path has two equal corners and
    // length 0. A one-corner path has length 0 and never gets this far.
    corners.erase(corners.begin() + 1, corners.begin() + static_cast<std::ptrdiff_t>(next));
    corners.front() = at;
    // Uses the straight line between old and new position, so cutting round a corner reads slower
    // than speed. The division relies on the deltaTime check above.
    velocity_ = (at - position_) / deltaTime;
    position_ = at;
    if (updatePosition) transform()->set_position(position_);
}

}  // namespace platform
