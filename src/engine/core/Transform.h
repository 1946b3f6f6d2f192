#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class SceneObject;

// A 2D affine map of the xy plane plus an independent z (objects only ever turn about
// the viewing axis): p' = M·p + t for xy, z' = zScale·z + zOffset.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, b) and (c, d)
    float tx = 0, ty = 0;
    float zScale = 1, zOffset = 0;

    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, zScale * p.z + zOffset}; }
    Vector3 ApplyVector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, zScale * v.z}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vector3 position, float rotationDegrees, Vector3 scale);
};

// Position, rotation about z (degrees) and scale of a scene object relative to its
// parent, and the hierarchy itself. Positions are in world units of the main camera
// (canvas units under a canvas).
//
// The local and world matrices are cached. localPosition and localScale are plain
// fields anyone may write, so a query compares the local values the cache was made from
// with the current ones, up the chain of parents; a change anywhere above gives a
// transform a new world stamp, which passes the change down to everything below it. The
// world matrix is multiplied exactly as without the cache, leaf first.
class Transform : public Object {
public:
    // While one is alive nothing changes transforms (the frame's drawing, a raycast): each
    // transform checks its chain once, not at every query. Nests.
    class ReadScope {
    public:
        ReadScope();
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;
    };

    explicit Transform(SceneObject& owner);
    ~Transform() override;

    SceneObject& gameObject() const { return *owner_; }
    // Which class of transform this is, for SceneObject::transformAs without a cast:
    // each subclass passes the address its static Kind() returns.
    const void* kind() const { return kind_; }
    static const void* Kind();

    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};

    // z rotation in degrees, read back in [0, 360).
    Vector3 localEulerAngles() const { return {0, 0, Mathf::Repeat360(localRotationZ_)}; }
    void SetLocalEulerAngles(Vector3 e) { localRotationZ_ = e.z; }
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 e);

    Vector3 position() const;
    void SetPosition(Vector3 world);
    // Accumulated scale of the hierarchy (exact when no parent is skewed).
    Vector3 lossyScale() const;

    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }
    const Affine& LocalToWorld() const;
    const Affine& WorldToLocal() const;
    Affine LocalMatrix() const { return Affine::TRS(localPosition, localRotationZ_, localScale); }
    // Moves whenever this transform's world matrix may have changed; never 0.
    uint64_t worldStamp() const {
        if (readScopeDepth_ > 0 && checkedScope_ == readScope_) return worldStamp_;  // checked in this scope
        return CheckWorld();
    }
    // Moves whenever the transform's own layout (an interface rect) may have changed; 0
    // for a plain transform, which has none.
    virtual uint64_t layoutStamp() const { return 0; }
    // A new stamp, never given before (for caches of values derived from transforms).
    static uint64_t NextStamp();
    // Whether a ReadScope is alive, and the number of the current one (0 when none is).
    static bool InReadScope(uint32_t& scope) {
        scope = readScopeDepth_ > 0 ? readScope_ : 0;
        return readScopeDepth_ > 0;
    }

    // Hierarchy. Children are found whether they are active or not.
    Transform* parent() const { return parent_; }
    // Moves this object under `newParent` (nullptr: a root of its scene). With
    // worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // The descendant at `path` ("Panel/OkButton"); nullptr when there is none (a miss
    // is told to the LookupObserver).
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform& other) const;

protected:
    Transform(SceneObject& owner, const void* kind);

    // After this transform got a parent: at creation (`oldParent` nullptr, local values
    // kept) or through SetParent. Interface rects re-derive their layout here.
    virtual void OnParentChanged(Transform* /*oldParent*/, bool /*worldPositionStays*/) {}

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    friend class World;

    static inline int readScopeDepth_ = 0;
    static inline uint32_t readScope_ = 0;  // the current scope's number while one is alive

    uint64_t CheckWorld() const;

    // Find without telling a miss, for searches that try several places.
    Transform* Descend(std::string_view path) const;

    // What a check of the cache reads comes first, next to the local values above, so
    // that a check touches as few cache lines as it can.
    float localRotationZ_ = 0;
    Transform* parent_ = nullptr;
    mutable uint32_t checkedScope_ = 0;
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    mutable uint64_t worldStamp_ = 0;  // 0: nothing cached yet
    mutable uint64_t seenParentStamp_ = 0;
    // The local values the local matrix was made from.
    mutable Vector3 keyPosition_, keyScale_;
    mutable float keyRotationZ_ = 0;

    SceneObject* owner_;
    const void* kind_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    mutable Affine local_, world_, inverse_;
};

}  // namespace engine
