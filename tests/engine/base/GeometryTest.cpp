/*
 * Checks that a reference-counted object dies with its last owner, and that affine transforms
 * rotate, compose and invert in the expected direction and order.
 */
#include "stage/base/AffineTransform.h"
#include "stage/base/Ref.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

struct Probe : Ref {
    explicit Probe(bool* flag) : destroyed(flag) {}
    ~Probe() override { *destroyed = true; }
    bool* destroyed;
};

TEST(RefPtr, TheLastOwnerDestroysTheObject)
{
    bool destroyed = false;
    RefPtr<Probe> a = makeRef<Probe>(&destroyed);
    {
        RefPtr<Probe> b = a;
        EXPECT_EQ(a->refCount(), 2);
    }
    EXPECT_FALSE(destroyed);
    a.reset();
    EXPECT_TRUE(destroyed);
}

TEST(AffineTransform, ClockwiseRotationTurnsUpIntoRight)
{
    const Vec2 p = AffineTransform::rotationDegrees(90).apply({0, 1});
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
}

TEST(AffineTransform, ConcatAppliesTheFirstTransformFirstAndInvertsBack)
{
    // The argument of concat() acts on the point first: (1,1) scales to (2,3), then moves to
    // (12,8). The other order would give (22,18).
    const auto t = AffineTransform::translation(10, 5).concat(AffineTransform::scale(2, 3));
    const Vec2 p = t.apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 8);
    const Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 1, 1e-5);
}

} // namespace
} // namespace stage
