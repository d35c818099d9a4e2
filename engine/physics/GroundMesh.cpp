// The triangles of a static mesh near a vehicle, for its ground probes (detail/GroundMesh.h).
// What Bullet does for a ray against a mesh, step by step, with the tree's walk replaced by the
// kept triangles: the ray into the mesh's frame, the walk's tests of the tree's bounds, Bullet's
// triangle test (btTriangleRaycastCallback's, operation for operation, with the triangle's plane
// worked out once when it is kept rather than for every ray), and the hit handed on with its
// normal turned back into the world.

#include <engine/physics/detail/GroundMesh.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstring>

namespace engine::detail {

namespace {

// How much wider than the box the triangles are taken in the mesh's frame, metres: the rays
// turned into that frame may land a rounding error outside the box turned into it.
constexpr btScalar kMeshFrameSlack = 0.1f;

// Whether two frames are the same to the bit (so a ray turned into one is the same in the other).
bool sameBits(const btTransform& a, const btTransform& b) {
    const btVector3* va[4] = {&a.getBasis()[0], &a.getBasis()[1], &a.getBasis()[2], &a.getOrigin()};
    const btVector3* vb[4] = {&b.getBasis()[0], &b.getBasis()[1], &b.getBasis()[2], &b.getOrigin()};
    for (int i = 0; i < 4; ++i)
        if (std::memcmp(va[i]->m_floats, vb[i]->m_floats, 3 * sizeof(btScalar)) != 0) return false;
    return true;
}

} // namespace

void GroundMesh::prepare(const btVector3& from, const btVector3& to, Ray& ray) const {
    ray.made = true;
    ray.frame = m_toLocal;
    // The ray in the mesh's frame.
    ray.source = m_toLocal * from;
    ray.target = m_toLocal * to;
    ray.lo = ray.source;
    ray.hi = ray.source;
    ray.lo.setMin(ray.target);
    ray.hi.setMax(ray.target);
    // As the tree's walk prepares it: the reciprocal of its direction, which way it runs along
    // each axis, and its length.
    btVector3 direction = ray.target - ray.source;
    direction.normalize();
    ray.length = direction.dot(ray.target - ray.source);
    for (int i = 0; i < 3; ++i)
        direction[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
    ray.inverse = direction;
    for (int i = 0; i < 3; ++i)
        ray.sign[i] = direction[i] < 0;
}

bool GroundMesh::gather(const btCollisionObject& object, const btVector3& lo, const btVector3& hi) {
    m_object = nullptr;
    m_tree = nullptr;
    m_triangles.clear();
    if (object.getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    auto* shape = const_cast<btBvhTriangleMeshShape*>(
        static_cast<const btBvhTriangleMeshShape*>(object.getCollisionShape()));
    btOptimizedBvh* tree = shape->getOptimizedBvh();
    if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) return false;
    const btStridingMeshInterface& mesh = *shape->getMeshInterface();
    const btVector3& scaling = mesh.getScaling();

    m_pose = object.getWorldTransform();
    m_toLocal = m_pose.inverse();
    m_lo = lo;
    m_hi = hi;
    btVector3 localLo, localHi;
    btTransformAabb(lo, hi, kMeshFrameSlack, m_toLocal, localLo, localHi);
    unsigned short boxLo[3], boxHi[3];
    tree->quantizeWithClamp(boxLo, localLo, 0);
    tree->quantizeWithClamp(boxHi, localHi, 1);

    // The tree's nodes in its own order, skipping what lies clear of the box. The root's
    // escape index is the tree's size.
    const btQuantizedBvhNode* nodes = &tree->getQuantizedNodeArray()[0];
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool meets = testQuantizedAabbAgainstQuantizedAabb(
            boxLo, boxHi, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (!node.isLeafNode()) {
            i += meets ? 1 : node.getEscapeIndex();
            continue;
        }
        ++i;
        if (!meets) continue;
        const int part = node.getPartId(), index = node.getTriangleIndex();
        const unsigned char* vertices;
        const unsigned char* indices;
        int vertexCount, vertexStride, indexStride, faces;
        PHY_ScalarType vertexType, indexType;
        mesh.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride,
                                              &indices, indexStride, faces, indexType, part);
        if (vertexType != PHY_FLOAT ||
            (indexType != PHY_INTEGER && indexType != PHY_SHORT && indexType != PHY_UCHAR)) {
            mesh.unLockReadOnlyVertexBase(part);
            m_triangles.clear();
            return false;
        }
        Triangle t;
        for (int k = 0; k < 3; ++k) {
            t.lo[k] = node.m_quantizedAabbMin[k];
            t.hi[k] = node.m_quantizedAabbMax[k];
        }
        t.bounds[0] = tree->unQuantize(node.m_quantizedAabbMin);
        t.bounds[1] = tree->unQuantize(node.m_quantizedAabbMax);
        const unsigned char* face = indices + index * indexStride;
        for (int j = 0; j < 3; ++j) {
            const int v = indexType == PHY_INTEGER ? reinterpret_cast<const int*>(face)[j]
                          : indexType == PHY_SHORT
                              ? reinterpret_cast<const unsigned short*>(face)[j]
                              : face[j];
            const float* p = reinterpret_cast<const float*>(vertices + v * vertexStride);
            t.corner[j] =
                btVector3(p[0] * scaling.getX(), p[1] * scaling.getY(), p[2] * scaling.getZ());
        }
        // The plane as the triangle test works it out: neither unit nor cheap, the same for every
        // ray.
        const btVector3 v10 = t.corner[1] - t.corner[0], v20 = t.corner[2] - t.corner[0];
        t.normal = v10.cross(v20);
        t.offset = t.corner[0].dot(t.normal);
        t.edgeTolerance = t.normal.length2() * btScalar(-0.0001);
        t.unitNormal = t.normal;
        t.unitNormal.normalize();
        t.part = part;
        t.index = index;
        mesh.unLockReadOnlyVertexBase(part);
        m_triangles.push_back(t);
    }
    m_object = &object;
    m_tree = tree;
    return true;
}

void GroundMesh::rayTest(const btVector3& from, const btVector3& to,
                         btCollisionWorld::RayResultCallback& result, Ray& ray) const {
    btVector3 rayLo = from, rayHi = from;
    rayLo.setMin(to);
    rayHi.setMax(to);
    const btVector3 run = to - from;
    if (!m_tree || run.length2() < SIMD_EPSILON * SIMD_EPSILON || !(rayLo.x() >= m_lo.x()) ||
        !(rayLo.y() >= m_lo.y()) || !(rayLo.z() >= m_lo.z()) || !(rayHi.x() <= m_hi.x()) ||
        !(rayHi.y() <= m_hi.y()) || !(rayHi.z() <= m_hi.z())) {
        if (m_object)
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to),
                                            const_cast<btCollisionObject*>(m_object),
                                            m_object->getCollisionShape(),
                                            m_object->getWorldTransform(), result);
        return;
    }
    if (!ray.made || !sameBits(ray.frame, m_toLocal)) prepare(from, to, ray);
    const btVector3 &source = ray.source, &target = ray.target;
    // Its bounds packed as the tree's are.
    unsigned short boxLo[3], boxHi[3];
    m_tree->quantizeWithClamp(boxLo, ray.lo, 0);
    m_tree->quantizeWithClamp(boxHi, ray.hi, 1);

    const unsigned flags = result.m_flags;
    btScalar hitFraction = result.m_closestHitFraction;
    for (const Triangle& t : m_triangles) {
        if (!testQuantizedAabbAgainstQuantizedAabb(boxLo, boxHi, t.lo, t.hi)) continue;
        btScalar enter = 1;
        if (!btRayAabb2(source, ray.inverse, ray.sign, t.bounds, enter, 0, ray.length)) continue;

        // The triangle test: where the ray crosses the plane, and whether that point lies
        // within the triangle's edges (a hair outside counts, so a ray down a shared edge hits).
        btScalar fromSide = t.normal.dot(source);
        fromSide -= t.offset;
        btScalar toSide = t.normal.dot(target);
        toSide -= t.offset;
        if (fromSide * toSide >= btScalar(0)) continue;
        if ((flags & btTriangleRaycastCallback::kF_FilterBackfaces) && fromSide <= btScalar(0))
            continue;
        const btScalar across = fromSide - toSide;
        const btScalar fraction = fromSide / across;
        if (!(fraction < hitFraction)) continue;
        btVector3 point;
        point.setInterpolate3(source, target, fraction);
        const btVector3 v0p = t.corner[0] - point, v1p = t.corner[1] - point;
        if (!(v0p.cross(v1p).dot(t.normal) >= t.edgeTolerance)) continue;
        const btVector3 v2p = t.corner[2] - point;
        if (!(v1p.cross(v2p).dot(t.normal) >= t.edgeTolerance)) continue;
        if (!(v2p.cross(v0p).dot(t.normal) >= t.edgeTolerance)) continue;

        // The hit, its normal facing the ray's start unless the caller keeps it as it is.
        const bool flip =
            !(flags & btTriangleRaycastCallback::kF_KeepUnflippedNormal) && fromSide <= btScalar(0);
        const btVector3 hitNormalLocal = flip ? -t.unitNormal : t.unitNormal;
        btCollisionWorld::LocalShapeInfo shapeInfo;
        shapeInfo.m_shapePart = t.part;
        shapeInfo.m_triangleIndex = t.index;
        const btVector3 hitNormalWorld = m_pose.getBasis() * hitNormalLocal;
        btCollisionWorld::LocalRayResult hit(m_object, &shapeInfo, hitNormalWorld, fraction);
        hitFraction = result.addSingleResult(hit, true);
    }
}

} // namespace engine::detail
