// Angle tables and 3x4 matrices.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/graphics.h"

namespace {

// Both table sets are rebuilt before each test, so table values never depend on test order.
class Angle_Tables : public ::testing::Test {
protected:
    void SetUp() override {
        Init_Degree_Trig_Tables();
        Init_Trig_Tables();
    }
};

// Sin 90 and cos 0 are exactly 1, and sin 0 is exactly 0.
TEST_F(Angle_Tables, DegreeTablesUseTheirOwnShortPi) {
    EXPECT_EQ(sin_table[90], 1.0f);
    EXPECT_EQ(cos_table[0], 1.0f);
    EXPECT_EQ(sin_table[0], 0.0f);
    // Not zero: the table's pi is 3.141592, so these are its residues.
    EXPECT_EQ(sin_table[180], 6.2783295e-7f);
    EXPECT_EQ(cos_table[90], 3.1391647e-7f);
}

// Exact to the bit: a step built with another pi, or rounded once more, is
// within a few units in the last place of these and must still fail.
TEST_F(Angle_Tables, StepTablesAreNeverZero) {
    EXPECT_EQ(step_sin[0], 0.0034904815f);
    EXPECT_EQ(step_sin[180], -0.0034904990f);
    EXPECT_EQ(step_cos[90], 0.0034904727f);
    EXPECT_EQ(step_cos[270], -0.0034904552f);
    EXPECT_EQ(step_sin[90], 0.2f);
    EXPECT_EQ(step_cos[0], 0.2f);
    for (int d = 0; d < 360; ++d) {
        EXPECT_NE(step_sin[static_cast<std::size_t>(d)], 0.0f) << d;
        EXPECT_NE(step_cos[static_cast<std::size_t>(d)], 0.0f) << d;
    }
}

// Entries 0 to 88 rise from 0 toward 1, and entry 89 is 10, above any ratio. A search for the d
// with steps[d] <= ratio < steps[d + 1] therefore always ends, and the loop checks this every
// 0.001.
TEST_F(Angle_Tables, ArcsinStepsCloseWithASentinel) {
    EXPECT_EQ(arcsin_steps[0], 0.0f);
    EXPECT_EQ(arcsin_steps[88], 0.99939084f);
    EXPECT_EQ(arcsin_steps[89], 10.0f);
    // Every ratio in [0, 1] falls in some interval (d, d + 1).
    for (double ratio = 0.0; ratio <= 1.0; ratio += 0.001) {
        bool found = false;
        for (std::size_t d = 0; d < 89 && !found; ++d) found = ratio >= arcsin_steps[d] && ratio < arcsin_steps[d + 1];
        EXPECT_TRUE(found) << ratio;
    }
}

// Negatives and multiple turns wrap the same way: -361 gives 359 and 725 gives 5.
TEST(Angles, WrapIntoTheTableRange) {
    const std::pair<int, int> cases[] = {{0, 0}, {359, 359}, {360, 0}, {-1, 359}, {-360, 0}, {-361, 359}, {725, 5}};
    for (auto [in, out] : cases) EXPECT_EQ(Wrap_Degrees(in), out) << in;
}

// Compares all 12 entries within a tolerance, for matrices reached by different rounding paths.
void Expect_Near(const Matrix_3x4& a, const Matrix_3x4& b, float tolerance, const std::string& what) {
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << what << " entry " << i;
}

// Compares all 12 entries bit for bit, for matrices expected to come out of identical float steps.
void Expect_Equal(const Matrix_3x4& a, const Matrix_3x4& b, const std::string& what) {
    for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(a.m[i], b.m[i]) << what << " entry " << i;
}

// The combined builder must match Rz times Ry times Rx within 1e-6, with its translation written
// into entries 9 to 11. The angles include ones past 180 on every axis.
TEST_F(Angle_Tables, CombinedRotationIsZThenYThenX) {
    const int angles[][3] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {359, 181, 90}, {275, 33, 199}};
    for (const auto& angle : angles) {
        const int a = angle[0], b = angle[1], c = angle[2];
        Matrix_3x4 combined, rx, ry, rz, zy, zyx;
        Matrix_Rotate_XYZ_Translate(combined, a, b, c, 1.5f, -2.0f, 3.25f);
        Matrix_Rotate_X(rx, a);
        Matrix_Rotate_Y(ry, b);
        Matrix_Rotate_Z(rz, c);
        Matrix_Multiply(zy, rz, ry);
        Matrix_Multiply(zyx, zy, rx);
        zyx.m[9] = 1.5f, zyx.m[10] = -2.0f, zyx.m[11] = 3.25f;
        Expect_Near(combined, zyx, 1e-6f, "angles " + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c));
    }
}

// With only one angle nonzero, the combined builder must give exactly the single-axis matrix, for
// X and for Y.
TEST_F(Angle_Tables, CombinedRotationReducesExactlyToOneAxis) {
    for (int d : {0, 1, 45, 90, 180, 271, 359}) {
        Matrix_3x4 combined, single;
        Matrix_Rotate_XYZ_Translate(combined, d, 0, 0, 0, 0, 0);
        Matrix_Rotate_X(single, d);
        Expect_Equal(combined, single, "about X " + std::to_string(d));
        Matrix_Rotate_XYZ_Translate(combined, 0, d, 0, 0, 0, 0);
        Matrix_Rotate_Y(single, d);
        Expect_Equal(combined, single, "about Y " + std::to_string(d));
    }
}

TEST_F(Angle_Tables, RotationsTurnTheRightWay) {
    struct Case {
        const char* what;
        void (*build)(Matrix_3x4&, int);
        float in[3];
        float out[3];
    };
    // Row vectors turned by 90 degrees: about X, y goes to z; about Y, x goes
    // to -z; about Z, x goes to y.
    const Case cases[] = {
        {"X", Matrix_Rotate_X, {0, 1, 0}, {0, 0, 1}},
        {"Y", Matrix_Rotate_Y, {1, 0, 0}, {0, 0, -1}},
        {"Z", Matrix_Rotate_Z, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Matrix_3x4 m;
        c.build(m, 90);
        float x, y, z;
        Transform_Point(m, c.in[0], c.in[1], c.in[2], x, y, z);
        EXPECT_NEAR(x, c.out[0], 1e-6f) << c.what;
        EXPECT_NEAR(y, c.out[1], 1e-6f) << c.what;
        EXPECT_NEAR(z, c.out[2], 1e-6f) << c.what;
    }
}

// Transforming by a and then by b must equal transforming once by the product, so
// Matrix_Multiply(out, first, second) applies first before second.
TEST_F(Angle_Tables, ProductAppliesTheFirstMatrixFirst) {
    Matrix_3x4 a, b, ab;
    Matrix_Rotate_XYZ_Translate(a, 20, 40, 60, 1, 2, 3);
    Matrix_Rotate_Y_Translate(b, 75, -4, 5, 6);
    Matrix_Multiply(ab, a, b);
    float x1, y1, z1, x2, y2, z2, x3, y3, z3;
    Transform_Point(a, 0.5f, -1.5f, 2.5f, x1, y1, z1);
    Transform_Point(b, x1, y1, z1, x2, y2, z2);
    Transform_Point(ab, 0.5f, -1.5f, 2.5f, x3, y3, z3);
    EXPECT_NEAR(x3, x2, 1e-5f);
    EXPECT_NEAR(y3, y2, 1e-5f);
    EXPECT_NEAR(z3, z2, 1e-5f);

    // Writing into one of its inputs gives the same product.
    Matrix_3x4 in_place = a;
    Matrix_Multiply(in_place, in_place, b);
    Expect_Equal(in_place, ab, "in place");
}

// Matrix_Apply_Rotate_Y(out, src, d) must equal src multiplied by a Y rotation of d, within 1e-6.
TEST_F(Angle_Tables, ApplyRotateYEqualsTheProductWithARotation) {
    Matrix_3x4 src, rotation, expected, applied;
    Matrix_Rotate_XYZ_Translate(src, 12, 34, 56, 7, 8, 9);
    for (int d : {0, 33, 90, 200}) {
        Matrix_Rotate_Y(rotation, d);
        Matrix_Multiply(expected, src, rotation);
        Matrix_Apply_Rotate_Y(applied, src, d);
        Expect_Near(applied, expected, 1e-6f, "deg " + std::to_string(d));
    }
}

// A Y turn of 90 maps (1, 2, 3) to (3, 2, -1), and the translation (10, 20, 30) makes it (13, 22,
// 29). Rotate_Vector gives the untranslated result, Transform_Point_X gives the same x, and
// Transform_By_Global_Matrix reads work_matrix.
TEST_F(Angle_Tables, AppliersUseTheRightParts) {
    Matrix_3x4 m;
    Matrix_Rotate_XYZ_Translate(m, 0, 90, 0, 10, 20, 30);
    float x, y, z, only_x;
    Transform_Point(m, 1, 2, 3, x, y, z);
    Transform_Point_X(m, 1, 2, 3, only_x);
    EXPECT_EQ(only_x, x);
    EXPECT_NEAR(x, 13.0f, 1e-5f);
    EXPECT_NEAR(y, 22.0f, 1e-5f);
    EXPECT_NEAR(z, 29.0f, 1e-5f);
    Rotate_Vector(m, 1, 2, 3, x, y, z);  // no translation
    EXPECT_NEAR(x, 3.0f, 1e-5f);
    EXPECT_NEAR(y, 2.0f, 1e-5f);
    EXPECT_NEAR(z, -1.0f, 1e-5f);
    work_matrix = m;
    Transform_By_Global_Matrix(1, 2, 3, x, y, z);
    EXPECT_NEAR(z, 29.0f, 1e-5f);

    // Scale and Translate rebuild m whole rather than compose. After the 2.5 scale, translating by
    // (1, 2, 3) takes (1, -2, 4) to (2, 0, 7), the plain offset.
    Matrix_Scale(m, 2.5f);
    Transform_Point(m, 1, -2, 4, x, y, z);
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(y, -5.0f);
    EXPECT_EQ(z, 10.0f);
    Matrix_Translate(m, 1, 2, 3);
    Transform_Point(m, 1, -2, 4, x, y, z);
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 7.0f);
}

// Here -1 wraps to 359, 400 to 40 and -725 to 355, and the result must equal the direct angles bit
// for bit.
TEST_F(Angle_Tables, AnglesOutsideTheTableAreWrapped) {
    Matrix_3x4 wrapped, direct;
    Matrix_Rotate_XYZ_Translate(wrapped, -1, 400, -725, 0, 0, 0);
    Matrix_Rotate_XYZ_Translate(direct, 359, 40, 355, 0, 0, 0);
    Expect_Equal(wrapped, direct, "wrapped");
}

// Min_Int gives the smaller in either order. For equal floats Min_Float returns its first argument
// (+0) and Max_Float its second (-0).
TEST(Min_Max, TiesGoToTheDocumentedSide) {
    EXPECT_EQ(Min_Int(3, -4), -4);
    EXPECT_EQ(Min_Int(-4, 3), -4);
    EXPECT_EQ(Min_Float(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(Max_Float(1.0f, 2.0f), 2.0f);
    // Equal values: the sign of zero tells which argument came back.
    EXPECT_FALSE(std::signbit(Min_Float(0.0f, -0.0f)));
    EXPECT_TRUE(std::signbit(Max_Float(0.0f, -0.0f)));
}

}  // namespace
