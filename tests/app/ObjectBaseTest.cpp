// The object base class and the vector type every object and the player share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Object.h"
#include "ObjectKind.h"
#include "Vector.h"

// A default-constructed CObject must hold zero in every corner point, push-back and normal
// component, and -1 in texture, kind and stage; pts is indexed [axis][corner], three axes by four
// corners, and a failing corner prints its two indexes.
TEST(ObjectBase, FreshObjectHasItsDefaults)
{
    CObject object;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(object.pushBack[axis], 0.0f);
        EXPECT_EQ(object.normal[axis], 0.0f);
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_EQ(object.pts[axis][corner], 0.0f) << axis << "," << corner;
    }
    EXPECT_EQ(object.texture, -1);
    EXPECT_EQ(object.kind, -1);
    EXPECT_EQ(object.stage, -1);
    EXPECT_FALSE(object.satisfied);
}

TEST(ObjectBase, BaseOperationsDoNothingAndReportNoHitAndNoPush)
{
    CObject object;
    object.kind = KIND_BULB;
    object.pts[0][0] = 3.0f;
    float eye[3] = {0.0f, 1.1f, 0.0f};
    // Stdout is captured so that any text written by draw or print fails the empty-string check
    // below.
    testing::internal::CaptureStdout();
    object.draw(nullptr, nullptr, nullptr);
    EXPECT_FALSE(object.collide(eye, 0.3f));
    // The world passed to push contains the pushing object itself, and push must still report
    // false and leave pushBack at zero.
    std::vector<CObject*> world = {&object};
    EXPECT_FALSE(object.push(nullptr, world));
    object.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(object.pushBack[0], 0.0f);
    EXPECT_EQ(object.pts[0][0], 3.0f);
    EXPECT_EQ(eye[1], 1.1f);
}

TEST(ObjectBase, KindsNameTheClassesAndTheirDisplayLists)
{
    // The loop requires the kinds to be consecutive from 1 in exactly this order, so inserting or
    // reordering a kind constant breaks this test.
    const int kinds[] = {KIND_FLOOR, KIND_WALL, KIND_BOX,    KIND_FRIDGE,
                         KIND_DOOR,  KIND_STATIC, KIND_SCREEN, KIND_BULB};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kinds[i], i + 1);
}

TEST(ObjectBase, AbsoluteValue)
{
    // EXPECT_EQ compares with ==, where -0.0f equals 0.0f, so either sign passes for zero; the
    // -1e-7 case checks that tiny values are not rounded to zero.
    const float cases[][2] = {{-2.5f, 2.5f}, {2.5f, 2.5f}, {0.0f, 0.0f}, {-0.0f, 0.0f}, {-1e-7f, 1e-7f}};
    for (const auto& c : cases)
        EXPECT_EQ(CObject::absf(c[0]), c[1]) << c[0];
}

TEST(Vector, ThreeFloatsInOrderWithoutVirtualTable)
{
    // A size of exactly three floats rules out a virtual table and padding, so the memcpy below
    // can read x, y and z in declaration order.
    EXPECT_EQ(sizeof(CVector), 3 * sizeof(float));
    CVector v(1.0f, 2.0f, 3.0f);
    float raw[3];
    std::memcpy(raw, &v, sizeof raw);
    EXPECT_EQ(raw[0], 1.0f);
    EXPECT_EQ(raw[1], 2.0f);
    EXPECT_EQ(raw[2], 3.0f);
}

TEST(Vector, FromTwoPointsIsTheSecondMinusTheFirst)
{
    CVector a(1.0f, 2.0f, 3.0f);
    CVector b(4.0f, 0.0f, -1.0f);
    // The two-point constructor gives b minus a: (4-1, 0-2, -1-3) = (3, -2, -4).
    CVector d(a, b);
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, -2.0f);
    EXPECT_EQ(d.z, -4.0f);
}

TEST(Vector, NormalizeDividesByTheLength)
{
    // normalize works in place, dividing by the length: (3, 0, 4) has length 5 and becomes (0.6,
    // 0, 0.8); the tolerance allows for sqrt rounding.
    struct Case {
        CVector in;
        CVector out;
    } cases[] = {
        {CVector(3, 0, 4), CVector(0.6f, 0, 0.8f)},
        {CVector(0, -2, 0), CVector(0, -1, 0)},
        {CVector(1, 1, 1), CVector(1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f), 1 / std::sqrt(3.0f))},
    };
    for (Case& c : cases) {
        c.in.normalize();
        EXPECT_NEAR(c.in.x, c.out.x, 1e-6);
        EXPECT_NEAR(c.in.y, c.out.y, 1e-6);
        EXPECT_NEAR(c.in.z, c.out.z, 1e-6);
    }
}

TEST(Vector, CrossProductIsANewVectorInRightHandedOrder)
{
    struct Case {
        CVector a, b, product;
    } cases[] = {
        {CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)},
        {CVector(0, 1, 0), CVector(1, 0, 0), CVector(0, 0, -1)},
        {CVector(0, 0, -1), CVector(0, 1, 0), CVector(1, 0, 0)},  // forward x up = right
        {CVector(2, 3, 4), CVector(5, 6, 7), CVector(-3, 6, -3)},
        {CVector(1, 2, 3), CVector(2, 4, 6), CVector(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // cross allocates the result on the heap and the caller owns it, so each case deletes it;
        // the pointer must differ from a, so a itself is not returned.
        CVector* product = c.a.cross(c.b);
        ASSERT_NE(product, nullptr);
        EXPECT_NE(product, &c.a);
        EXPECT_EQ(product->x, c.product.x);
        EXPECT_EQ(product->y, c.product.y);
        EXPECT_EQ(product->z, c.product.z);
        delete product;
    }
}
