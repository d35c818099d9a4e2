// A body of several parts meets a box or a triangle mesh exactly as Bullet's own compound test
// has it meet them: the same body tumbling onto the same ground in a world of Bullet's own and
// in one with the physics world's part contacts stays, step for step, the same to the bit.

#include "BareBulletWorld.h"

#include <engine/physics/detail/PartContacts.h>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace part_contacts_test {
namespace {

// A bare Bullet world with a body of boxes (some turned, a tree of them, as the physics world
// builds its bodies) thrown spinning onto a ground; the parts bounce, land one after the other
// and come off the ground again.
struct TumbleWorld : physics_test::BareBulletWorld<> {
    btBoxShape groundBox{btVector3(20, 0.5f, 20)};
    btTriangleMesh groundTriangles;
    std::unique_ptr<btBvhTriangleMeshShape> groundMesh;
    btCollisionObject ground;
    btBoxShape part{btVector3(0.5f, 0.3f, 0.5f)};
    btBoxShape roof{btVector3(0.6f, 0.1f, 2.2f)};
    btCompoundShape parts{true};
    std::unique_ptr<btRigidBody> body;

    TumbleWorld(bool partContacts, bool meshGround, bool bodyFirst) {
        if (partContacts) engine::detail::usePartContacts(dispatcher);
        if (meshGround) {
            // A bumpy strip of triangles, so that the parts meet slopes of several angles.
            for (int i = 0; i < 8; ++i) {
                const float x0 = -8.0f + 2.0f * static_cast<float>(i), x1 = x0 + 2;
                const float y0 = 0.1f * static_cast<float>(i % 3), y1 = 0.1f * ((i + 1) % 3);
                groundTriangles.addTriangle(btVector3(x0, y0, -8), btVector3(x0, y0, 8),
                                            btVector3(x1, y1, -8));
                groundTriangles.addTriangle(btVector3(x1, y1, -8), btVector3(x0, y0, 8),
                                            btVector3(x1, y1, 8));
            }
            groundMesh = std::make_unique<btBvhTriangleMeshShape>(&groundTriangles, true);
            ground.setCollisionShape(groundMesh.get());
        } else {
            ground.setCollisionShape(&groundBox);
            ground.setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        }
        // Four boxes in a row under a roof, the last two turned, laid out as a vehicle's are.
        for (int i = 0; i < 4; ++i) {
            const float f = static_cast<float>(i);
            parts.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), i < 2 ? 0 : 0.3f),
                                            btVector3(0.3f * f, -0.2f * (i % 2), 1.1f * f - 1.6f)),
                                &part);
        }
        parts.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.6f, 0)), &roof);
        btVector3 inertia;
        parts.calculateLocalInertia(10, inertia);
        body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(10, nullptr, &parts, inertia));
        body->setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 1).normalized(), 0.7f),
                                            btVector3(0, 1.5f, 0)));
        body->setLinearVelocity(btVector3(2, 0, 1));
        body->setAngularVelocity(btVector3(3, 1, -4));
        // The order they join the world picks which of the pair comes first.
        if (!bodyFirst) world.addCollisionObject(&ground);
        world.addRigidBody(body.get());
        if (bodyFirst) world.addCollisionObject(&ground);
    }
    ~TumbleWorld() {
        world.removeRigidBody(body.get());
        world.removeCollisionObject(&ground);
    }
};

struct GroundCase {
    const char* name;
    bool mesh;
    bool bodyFirst;
};

class PartsMeetingGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(PartsMeetingGround, AsBulletsOwnCompoundTestToTheBit) {
    const GroundCase& c = GetParam();
    TumbleWorld bullets(false, c.mesh, c.bodyFirst);
    TumbleWorld ours(true, c.mesh, c.bodyFirst);
    int touching = 0;
    for (int step = 0; step < 240; ++step) {
        bullets.world.stepSimulation(1.0f / 240, 0, 1.0f / 240);
        ours.world.stepSimulation(1.0f / 240, 0, 1.0f / 240);
        const btRigidBody& a = *bullets.body;
        const btRigidBody& b = *ours.body;
        ASSERT_EQ(std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)),
                  0)
            << "step " << step;
        ASSERT_EQ(std::memcmp(&a.getLinearVelocity(), &b.getLinearVelocity(), 12), 0) << step;
        ASSERT_EQ(std::memcmp(&a.getAngularVelocity(), &b.getAngularVelocity(), 12), 0) << step;
        int contacts = 0;
        for (int m = 0; m < ours.dispatcher.getNumManifolds(); ++m)
            contacts += ours.dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
        touching += contacts > 0 ? 1 : 0;
    }
    EXPECT_GT(touching, 60) << "the parts spent a good while on the ground";
}

INSTANTIATE_TEST_SUITE_P(Grounds, PartsMeetingGround,
                         ::testing::Values(GroundCase{"BoxBodyFirst", false, true},
                                           GroundCase{"BoxGroundFirst", false, false},
                                           GroundCase{"MeshBodyFirst", true, true},
                                           GroundCase{"MeshGroundFirst", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace part_contacts_test
