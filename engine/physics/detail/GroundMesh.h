#pragma once
// A static triangle mesh as a vehicle's ground probes see it. Bullet answers a ray against a
// triangle mesh by walking the mesh's tree of bounds from the top, every ray; the probes of a
// vehicle stay within a few metres from one step to the next, so the triangles whose bounds in
// that tree meet the vehicle's ground box are taken out once, in the tree's order, and every
// probe goes through those few. A ray meets them as the walk would: the walk's own test of the
// bounds the tree keeps decides which triangles the ray tries, in the same order, and each goes
// through Bullet's ray-triangle test, its operations in the same order on the same values (the
// triangle's plane kept with it), so the hit is the same to the bit (GroundMeshTest holds the
// two to that).
//
// Good while the object keeps its pose and its mesh: the physics world's static version says
// when that may have changed.

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::detail {

class GroundMesh {
public:
    // Takes the triangles of `object`'s mesh whose bounds meet the box (world space). False,
    // keeping nothing, when the object is not a mesh of the kind this answers for.
    bool gather(const btCollisionObject& object, const btVector3& lo, const btVector3& hi);

    const btCollisionObject* object() const { return m_object; }

    // A ray made ready for the kept triangles: in the mesh's frame, and as the tree's walk
    // prepares it. A wheel's probe meets the road and the land under it, most often both in the
    // same frame, so it is made once for the meshes that share the frame.
    struct Ray {
        bool made = false;
        btTransform frame; // the world into the frame it was made in
        btVector3 source, target;
        btVector3 lo, hi;  // its bounds
        btVector3 inverse; // the reciprocals of the unit direction's components
        unsigned sign[3];  // which way it runs along each axis
        btScalar length;
    };

    // Hands `result` the hits of the ray from `from` to `to` (world space) on the object's mesh,
    // as btCollisionWorld::rayTestSingle does. A ray that leaves the box goes to Bullet. `ray`
    // goes with the one ray from `from` to `to` for every mesh it is tested against.
    void rayTest(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result, Ray& ray) const;
    void rayTest(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& result) const {
        Ray ray;
        rayTest(from, to, result, ray);
    }

private:
    void prepare(const btVector3& from, const btVector3& to, Ray& ray) const;

    struct Triangle {
        // Its bounds as the tree keeps them, packed and unpacked, in the mesh's frame.
        unsigned short lo[3], hi[3];
        btVector3 bounds[2];
        btVector3 corner[3];
        // Its plane: the edges' cross product and its offset, the tolerance the edge tests
        // allow (in the cross product's squared units), and the unit normal a hit reports.
        btVector3 normal, unitNormal;
        btScalar offset, edgeTolerance;
        int part, index;
    };
    const btCollisionObject* m_object = nullptr;
    const btQuantizedBvh* m_tree = nullptr;
    btTransform m_pose, m_toLocal;
    btVector3 m_lo{0, 0, 0}, m_hi{0, 0, 0};
    std::vector<Triangle> m_triangles;
};

} // namespace engine::detail
