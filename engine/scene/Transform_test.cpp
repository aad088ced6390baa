/*
 * Checks the rotation convention, the composition of poses through parents, reparenting and the
 * hierarchy calls against values worked out by hand. The fixture holds a Runtime that these tests
 * never step: they set local poses on new objects and read the results directly.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Sines, cosines and divisions in float leave small rounding errors, so vectors are compared
// within this margin.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 got, Vector3 want) {
    EXPECT_NEAR(got.x, want.x, kTol);
    EXPECT_NEAR(got.y, want.y, kTol);
    EXPECT_NEAR(got.z, want.z, kTol);
}

class TransformTest : public ::testing::Test {
  protected:
    std::unique_ptr<Runtime> runtime = Runtime::WithManualClock();
};

TEST(QuaternionTest, EulerRoundTripsAndRotates) {
    // The single-axis rows fix the sign convention: 90 degrees about z takes x to y, about y takes
    // x to -z, and about x takes y to z. The last row rotates a zero vector, so it tests only the
    // angle round trip and the inverse for mixed angles.
    struct {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    } cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 0, 180}, {1, 2, 0}, {-1, -2, 0}},
        {{30, 45, 60}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Names the failing row by its Euler angles.
        SCOPED_TRACE(testing::PrintToString(std::vector<float>{c.euler.x, c.euler.y, c.euler.z}));
        const Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * c.in, c.out);
        ExpectNear(q.eulerAngles(), c.euler);
        EXPECT_TRUE(Quaternion::Approximately(q * q.Inverse(), Quaternion::identity()));
    }
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 2});
    child->transform()->SetLocalPosition({1, 0, 0});

    // The parent scales (1,0,0) to (2,0,0), turns it to (0,2,0) and adds (10,0,0).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});
    ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 0}), {1, 0, 0});

    // Backwards through the parent: minus its position gives (0,4,0), turned back (4,0,0), divided
    // by 2 (2,0,0).
    child->transform()->SetPosition({10, 4, 0});
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});
    // The child must cancel the parent's 90 degrees, so its local angle is -90, which eulerAngles
    // reports as 270.
    child->transform()->SetRotation(Quaternion::identity());
    ExpectNear(child->transform()->localEulerAngles(), {0, 0, 270});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
    struct {
        bool worldPositionStays;
        Vector3 wantLocal;
        Vector3 wantWorld;
    } cases[] = {
        {true, {-2.5f, 0, 0}, {5, 0, 0}},
        {false, {5, 0, 0}, {20, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        GameObject* parent = GameObject::Create("parent");
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalScale({2, 2, 2});
        GameObject* mover = GameObject::Create("mover");
        mover->transform()->SetLocalPosition({5, 0, 0});
        mover->transform()->SetParent(parent->transform(), c.worldPositionStays);
        ExpectNear(mover->transform()->localPosition(), c.wantLocal);
        ExpectNear(mover->transform()->position(), c.wantWorld);
        ExpectNear(mover->transform()->localScale(),
                   c.worldPositionStays ? Vector3{0.5f, 0.5f, 0.5f} : Vector3{1, 1, 1});
    }
}

TEST_F(TransformTest, HierarchyViewMatchesTheObject) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a", root);
    GameObject* b = GameObject::Create("b", a);
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_EQ(b->transform()->root(), root->transform());
    // The path is relative and leaves out the name of the starting object; a path that matches
    // only in part gives null, as the next check shows.
    EXPECT_EQ(root->transform()->Find("a/b"), b->transform());
    EXPECT_EQ(root->transform()->Find("a/missing"), nullptr);
    EXPECT_EQ(a->transform()->childCount(), 1);
    EXPECT_TRUE(b->transform()->IsChildOf(root->transform()));
    EXPECT_FALSE(root->transform()->IsChildOf(b->transform()));
}

}  // namespace
}  // namespace engine
