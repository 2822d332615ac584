// 3x4 matrices on row vectors, and small minimum and maximum helpers. Every
// formula is evaluated in double and rounded to float once, when stored.
#include "graphics/graphics.h"

// Builds and combines 3x4 affine matrices for row-vector points, where rows 0..2 hold the rotation
// and row 3 the translation. Angles are whole degrees, folded by Wrap_Degrees and read from
// sin_table and cos_table, so those tables must already hold values when any rotation is built.
// Each builder overwrites all twelve entries except Matrix_Rotate_XY, which keeps the translation
// row m held. view_matrix and work_matrix are the shared globals, and Transform_By_Global_Matrix
// reads work_matrix.
Matrix_3x4 view_matrix{};
Matrix_3x4 work_matrix{};

namespace {

using D = double;

// Folding first keeps any angle inside the 360-entry tables, e.g. -90 reads entry 270 and 450
// reads entry 90.
float Sin_Of(int deg) { return sin_table[static_cast<std::size_t>(Wrap_Degrees(deg))]; }
float Cos_Of(int deg) { return cos_table[static_cast<std::size_t>(Wrap_Degrees(deg))]; }

// Fills the nine rotation entries row by row, then the translation row.
void Set_Rows(Matrix_3x4& m, std::array<float, 9> rotation, float tx, float ty, float tz) {
    for (std::size_t i = 0; i < 9; ++i) m.m[i] = rotation[i];
    m.m[9] = tx;
    m.m[10] = ty;
    m.m[11] = tz;
}

}  // namespace

void Matrix_Identity(Matrix_3x4& m) { Set_Rows(m, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 0, 0); }

void Matrix_Rotate_X(Matrix_3x4& m, int deg) {
    const float c = Cos_Of(deg), s = Sin_Of(deg);
    // Row 1 is where (0,1,0) lands: at 90 degrees it is (0,0,1), so y turns to z.
    Set_Rows(m, {1, 0, 0, 0, c, s, 0, -s, c}, 0, 0, 0);
}

void Matrix_Rotate_Y(Matrix_3x4& m, int deg) {
    const float c = Cos_Of(deg), s = Sin_Of(deg);
    // (1,0,0) lands on row 0, (c,0,-s): at 90 degrees x turns to -z.
    Set_Rows(m, {c, 0, -s, 0, 1, 0, s, 0, c}, 0, 0, 0);
}

void Matrix_Rotate_Z(Matrix_3x4& m, int deg) {
    const float c = Cos_Of(deg), s = Sin_Of(deg);
    // (1,0,0) lands on (c,s,0): at 90 degrees x turns to y.
    Set_Rows(m, {c, s, 0, -s, c, 0, 0, 0, 1}, 0, 0, 0);
}

void Matrix_Rotate_XY(Matrix_3x4& m, int a, int b) {
    // Equals Matrix_Rotate_Y(b) x Matrix_Rotate_X(a): a point turns by b about y first, then by a
    // about x. The translation row is not written.
    const D ca = Cos_Of(a), sa = Sin_Of(a), cb = Cos_Of(b), sb = Sin_Of(b);
    m.m[0] = static_cast<float>(cb);
    m.m[1] = static_cast<float>(sa * sb);
    m.m[2] = static_cast<float>(-ca * sb);
    m.m[3] = 0.0f;
    m.m[4] = static_cast<float>(ca);
    m.m[5] = static_cast<float>(sa);
    m.m[6] = static_cast<float>(sb);
    m.m[7] = static_cast<float>(-sa * cb);
    m.m[8] = static_cast<float>(ca * cb);
}

void Matrix_Rotate_Y_Translate(Matrix_3x4& m, int deg, float tx, float ty, float tz) {
    Matrix_Rotate_Y(m, deg);
    m.m[9] = tx;
    m.m[10] = ty;
    m.m[11] = tz;
}

void Matrix_Rotate_XYZ_Translate(Matrix_3x4& m, int a, int b, int c, float tx, float ty, float tz) {
    // Equals Matrix_Rotate_Z(c) x Matrix_Rotate_Y(b) x Matrix_Rotate_X(a): a point turns by c
    // about z, then b about y, then a about x, and is then moved by (tx, ty, tz).
    const D ca = Cos_Of(a), sa = Sin_Of(a);
    const D cb = Cos_Of(b), sb = Sin_Of(b);
    const D cc = Cos_Of(c), sc = Sin_Of(c);
    m.m[0] = static_cast<float>(cb * cc);
    m.m[1] = static_cast<float>(sa * sb * cc + ca * sc);
    m.m[2] = static_cast<float>(-ca * sb * cc + sa * sc);
    m.m[3] = static_cast<float>(-cb * sc);
    m.m[4] = static_cast<float>(-sa * sb * sc + ca * cc);
    m.m[5] = static_cast<float>(ca * sb * sc + sa * cc);
    m.m[6] = static_cast<float>(sb);
    m.m[7] = static_cast<float>(-sa * cb);
    m.m[8] = static_cast<float>(ca * cb);
    m.m[9] = tx;
    m.m[10] = ty;
    m.m[11] = tz;
}

void Matrix_Scale(Matrix_3x4& m, float s) { Set_Rows(m, {s, 0, 0, 0, s, 0, 0, 0, s}, 0, 0, 0); }

void Matrix_Translate(Matrix_3x4& m, float tx, float ty, float tz) {
    Set_Rows(m, {1, 0, 0, 0, 1, 0, 0, 0, 1}, tx, ty, tz);
}

void Matrix_Apply_Rotate_Y(Matrix_3x4& dst, const Matrix_3x4& src, int deg) {
    // Computes src x Matrix_Rotate_Y(deg) on all four rows, so the translation turns too; built in
    // a local so dst may be src.
    const D c = Cos_Of(deg), s = Sin_Of(deg);
    Matrix_3x4 out;
    for (std::size_t row = 0; row < 4; ++row) {
        const D x = src.m[3 * row], y = src.m[3 * row + 1], z = src.m[3 * row + 2];
        out.m[3 * row] = static_cast<float>(x * c + z * s);
        out.m[3 * row + 1] = static_cast<float>(y);
        out.m[3 * row + 2] = static_cast<float>(-x * s + z * c);
    }
    dst = out;
}

void Matrix_Multiply(Matrix_3x4& dst, const Matrix_3x4& a, const Matrix_3x4& b) {
    // Built in a local so that dst may safely alias a or b.
    Matrix_3x4 out;
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            D sum = 0.0;
            // Products are summed in double, so rounding to float happens once, at the store.
            for (std::size_t k = 0; k < 3; ++k) sum += D{a.m[3 * i + k]} * D{b.m[3 * k + j]};
            // Only row 3 is a point, so only it gains b's translation: the result's translation is
            // a's translation rotated by b, plus b's.
            if (i == 3) sum += D{b.m[9 + j]};
            out.m[3 * i + j] = static_cast<float>(sum);
        }
    }
    dst = out;
}

void Matrix_Copy(Matrix_3x4& dst, const Matrix_3x4& src) { dst = src; }

void Transform_Point(const Matrix_3x4& m, float x, float y, float z, float& ox, float& oy, float& oz) {
    const D px = x, py = y, pz = z;
    const auto& e = m.m;
    // Example: a translate-only matrix with (5,0,0) takes (1,2,3) to (6,2,3).
    const float rx = static_cast<float>(px * e[0] + py * e[3] + pz * e[6] + e[9]);
    const float ry = static_cast<float>(px * e[1] + py * e[4] + pz * e[7] + e[10]);
    const float rz = static_cast<float>(px * e[2] + py * e[5] + pz * e[8] + e[11]);
    ox = rx;
    oy = ry;
    oz = rz;
}

void Transform_By_Global_Matrix(float x, float y, float z, float& ox, float& oy, float& oz) {
    Transform_Point(work_matrix, x, y, z, ox, oy, oz);
}

void Rotate_Vector(const Matrix_3x4& m, float x, float y, float z, float& ox, float& oy, float& oz) {
    const D px = x, py = y, pz = z;
    const auto& e = m.m;
    // Like Transform_Point without the translation row, so directions turn but are never moved.
    const float rx = static_cast<float>(px * e[0] + py * e[3] + pz * e[6]);
    const float ry = static_cast<float>(px * e[1] + py * e[4] + pz * e[7]);
    const float rz = static_cast<float>(px * e[2] + py * e[5] + pz * e[8]);
    ox = rx;
    oy = ry;
    oz = rz;
}

void Transform_Point_X(const Matrix_3x4& m, float x, float y, float z, float& ox) {
    const auto& e = m.m;
    // Only the x result of Transform_Point, summed the same way.
    ox = static_cast<float>(D{x} * e[0] + D{y} * e[3] + D{z} * e[6] + e[9]);
}

int Min_Int(int a, int b) { return a < b ? a : b; }
// On a tie Min_Float returns a and Max_Float returns b; a NaN in a is dropped by Min_Float but
// returned by Max_Float.
float Min_Float(float a, float b) { return a <= b ? a : b; }
float Max_Float(float a, float b) { return a <= b ? b : a; }
