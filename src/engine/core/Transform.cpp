/*
 * Keeps the transform hierarchy and turns local position, rotation and scale into cached world
 * matrices. Matrix queries start at worldStamp: CheckWorld works down from the root, renews stale
 * local matrices and marks the world matrix dirty; LocalToWorld then multiplies the chain if
 * needed, and WorldToLocal inverts that result on demand. Stamps come from one shared counter, so
 * two transforms never hold the same nonzero one. Rotation and scale queries bypass the matrices
 * and walk the parents. Reordering and reparenting move owning pointers between lists, then tell
 * the Engine if there is one.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/LookupObserver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The result applies o first, then this. For z, scale 2 and offset 3 times scale 4 and offset 5
// gives scale 8 and offset 2 * 5 + 3 = 13.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.zScale = zScale * o.zScale;
    r.zOffset = zScale * o.zOffset + zOffset;
    return r;
}

Affine Affine::Inverse() const {
    Affine r;
    float det = a * d - b * c;
    // A flattened matrix (determinant 0) has no inverse; the zero factor maps every xy point to
    // the local origin instead of dividing by zero.
    float inv = det != 0 ? 1.f / det : 0.f;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Uses the linear part inverted just above, so it must follow it. With scale 2 and tx 6, r.a
    // is 0.5 and r.tx is -3, which takes 6 back to 0.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.zScale = zScale != 0 ? 1.f / zScale : 0.f;
    r.zOffset = -zOffset * r.zScale;
    return r;
}

Affine Affine::TRS(Vector3 p, float rotationDegrees, Vector3 s) {
    float rad = rotationDegrees * Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * s.x;
    m.b = sn * s.x;
    m.c = -sn * s.y;
    m.d = cs * s.y;
    m.tx = p.x;
    m.ty = p.y;
    m.zScale = s.z;
    m.zOffset = p.z;
    return m;
}

Transform::Transform(SceneObject& owner) : Transform(owner, Kind()) {}
Transform::Transform(SceneObject& owner, const void* kind) : owner_(&owner), kind_(kind) {}

const void* Transform::Kind() {
    static const char kind = 0;
    return &kind;
}
Transform::~Transform() = default;

namespace {
uint64_t lastStamp = 0;
}  // namespace

Transform::ReadScope::ReadScope() {
    // Only the outermost scope takes a new number; nested ones share it, so checks already made
    // stay valid.
    if (readScopeDepth_++ == 0) ++readScope_;
}

Transform::ReadScope::~ReadScope() { --readScopeDepth_; }

uint64_t Transform::NextStamp() { return ++lastStamp; }

uint64_t Transform::CheckWorld() const {
    // Recurses through the parents first, so a change at the root has produced new stamps before
    // this level compares.
    const uint64_t parentStamp = parent_ ? parent_->worldStamp() : 0;
    // Bit for bit: the same bits make the same matrix (a NaN too), and it takes no branch per value.
    const bool localChanged = worldStamp_ == 0 || std::memcmp(&localPosition, &keyPosition_, sizeof(Vector3)) != 0 ||
                              std::memcmp(&localScale, &keyScale_, sizeof(Vector3)) != 0 ||
                              std::memcmp(&localRotationZ_, &keyRotationZ_, sizeof(float)) != 0;
    if (localChanged) {
        keyPosition_ = localPosition;
        keyScale_ = localScale;
        keyRotationZ_ = localRotationZ_;
        local_ = LocalMatrix();
    }
    // Reparenting is caught here as well: another parent has a different stamp, and a root sees 0,
    // which no parent ever returns.
    if (localChanged || parentStamp != seenParentStamp_) {
        worldStamp_ = ++lastStamp;
        seenParentStamp_ = parentStamp;
        worldDirty_ = inverseDirty_ = true;
    }
    // Outside a scope this is 0, so the next query checks again.
    checkedScope_ = readScopeDepth_ > 0 ? readScope_ : 0;
    return worldStamp_;
}

const Affine& Transform::LocalToWorld() const {
    worldStamp();  // brings every local matrix up the chain up to date
    if (worldDirty_) {
        Affine m = local_;
        // Each ancestor multiplies from the left: parent P and root R over local L give P * L,
        // then R * (P * L).
        for (const Transform* p = parent_; p; p = p->parent_) m = p->local_ * m;
        world_ = m;
        worldDirty_ = false;
    }
    return world_;
}

const Affine& Transform::WorldToLocal() const {
    const Affine& world = LocalToWorld();
    if (inverseDirty_) {
        inverse_ = world.Inverse();
        inverseDirty_ = false;
    }
    return inverse_;
}

Vector3 Transform::position() const { return LocalToWorld().Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vector3 Transform::eulerAngles() const {
    float z = localRotationZ_;
    for (const Transform* p = parent_; p; p = p->parent_) z += p->localRotationZ_;
    return {0, 0, Mathf::Repeat360(z)};
}

void Transform::SetEulerAngles(Vector3 e) {
    float parentZ = parent_ ? parent_->eulerAngles().z : 0.f;
    // The stored angle may leave [0, 360): a world angle of 30 under a parent at 350 stores -320,
    // which reads back locally as 40.
    localRotationZ_ = e.z - parentZ;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    Transform* found = Descend(path);
    if (!found) LookupObserver::Miss(owner_->name, path);
    return found;
}

// Takes the first child with a matching name at each level and never backtracks, so with two
// children "A", the path "A/B" searches only the first. An empty path gives this transform itself.
Transform* Transform::Descend(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->children_) {
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == owner_) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_->scene()->roots_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == index) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A, B, C, D leaves B, C, D,
    // then gives B, C, A, D.
    list.insert(list.begin() + index, std::move(self));
    if (Engine::HasCurrent()) Engine::Current().MarkStructureChanged();
}

// SetSiblingIndex clamps this oversized index to the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle

    // The world values must be read while parent_ is still the old one, since they are derived
    // through it.
    Vector3 worldPos = position();
    float worldRot = eulerAngles().z;
    Vector3 worldScale = lossyScale();

    // Found before the links change; an object that becomes a root stays in this scene.
    Scene* oldScene = owner_->scene();
    auto& from = parent_ ? parent_->children_ : oldScene->roots_;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == owner_; });
    // Holds ownership while the object is in neither list; without it, the erase would destroy the
    // object and this transform.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);

    Transform* oldParent = parent_;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        owner_->scene_ = nullptr;
    } else {
        owner_->scene_ = oldScene;
        oldScene->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles({0, 0, worldRot});
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // Divides out the new parent's scale per axis: world scale 6 under a parent at 3 becomes
        // 2. An axis the parent flattens to 0 gets 0.
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : 0};
    }
    // Runs once the links and local values are final, so an override sees the new state.
    OnParentChanged(oldParent, worldPositionStays);
    if (Engine::HasCurrent()) {
        Engine::Current().MarkStructureChanged();
        // The new ancestors may differ in activity, which changes whether this subtree is active.
        Engine::Current().RefreshTree(*owner_);
    }
}

}  // namespace engine
