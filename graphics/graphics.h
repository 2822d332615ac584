// Graphics engine: 3D math and angle tables, projection and screen-space
// triangle output, GL state between layers, raw images, texture slots and
// 2D sprites, camera, billboards, stages, skeleton pose and model drawing.
// All of it draws through the GL layer (gl_layer.h); the records it draws
// are in graphics/models.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// 3D math and angle tables. Points are row vectors: p' = x*r0 + y*r1 + z*r2 + t
// with r0 = m0..m2, r1 = m3..m5, r2 = m6..m8, t = m9..m11; A x B applies A first.
struct Matrix_3x4 {
    std::array<float, 12> m{};
};
extern Matrix_3x4 view_matrix;
extern Matrix_3x4 work_matrix;
extern std::array<float, 360> sin_table;
extern std::array<float, 360> cos_table;
extern std::array<float, 360> step_sin;
extern std::array<float, 360> step_cos;
extern std::array<float, 90> arcsin_steps;

// Any whole-degree angle folded into 0..359, the only safe table index.
int Wrap_Degrees(int degrees);
void Init_Degree_Trig_Tables();

void Matrix_Identity(Matrix_3x4& m);
void Matrix_Rotate_X(Matrix_3x4& m, int deg);
void Matrix_Rotate_Y(Matrix_3x4& m, int deg);
void Matrix_Rotate_Z(Matrix_3x4& m, int deg);
void Matrix_Rotate_XY(Matrix_3x4& m, int a, int b);
void Matrix_Rotate_Y_Translate(Matrix_3x4& m, int deg, float tx, float ty, float tz);
void Matrix_Rotate_XYZ_Translate(Matrix_3x4& m, int a, int b, int c, float tx, float ty, float tz);
void Matrix_Scale(Matrix_3x4& m, float s);
void Matrix_Translate(Matrix_3x4& m, float tx, float ty, float tz);
void Matrix_Apply_Rotate_Y(Matrix_3x4& dst, const Matrix_3x4& src, int deg);
void Matrix_Multiply(Matrix_3x4& dst, const Matrix_3x4& a, const Matrix_3x4& b);
void Matrix_Copy(Matrix_3x4& dst, const Matrix_3x4& src);
void Transform_Point(const Matrix_3x4& m, float x, float y, float z, float& ox, float& oy, float& oz);
void Transform_By_Global_Matrix(float x, float y, float z, float& ox, float& oy, float& oz);
void Rotate_Vector(const Matrix_3x4& m, float x, float y, float z, float& ox, float& oy, float& oz);
void Transform_Point_X(const Matrix_3x4& m, float x, float y, float z, float& ox);

int Min_Int(int a, int b);
float Min_Float(float a, float b);
float Max_Float(float a, float b);

// ---------------------------------------------------------------------------
// Screen-space triangle output and GL state.
// One vertex of a triangle sent to OpenGL: screen pixels (y downward), the
// camera depth while still unprojected, texture coordinates, colour levels
// (signed working values; sent clamped to 0..255) and a spare attribute that
// the near-plane clipper carries along.
struct Screen_Vertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    std::int16_t r = 0, g = 0, b = 0, a = 0;
    float w = 0;
};
static_assert(sizeof(Screen_Vertex) == 32);

extern float sprite_depth;

// Each sends one triangle inside a batch the caller opened, with the texture
// the caller bound; they differ in the depth sent and the colour set.
void Emit_Tri_Tex(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Depth(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Shade(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Rgb_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Rgba_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Gouraud(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Gouraud_Front(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
void Emit_Tri_Tex_Z(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);
// A colour level as the byte OpenGL receives: clamped to 0..255.
std::uint8_t Color_Level_Byte(int level);
// 1 when the screen triangle runs clockwise (y downward) or has no area.
int Is_Front_Face(int x0, int y0, int x1, int y1, int x2, int y2);

void Swap_Buffers();
void Swap_Buffers_2();
void Clear_Screen_Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);
void Clear_Depth();
void Blend_Normal();
void Blend_Add();
void Set_Blend_Layer(int code);
void Second_Pass_Hook();

// ---------------------------------------------------------------------------
// Projection and clipping. Camera space: x right, y up, z the distance ahead.
inline constexpr double focal_length = 819.2;
inline constexpr float near_plane_z = 10.0f;
float Project_Screen_X(float x, float z);
float Project_Screen_Y(float y, float z);
// Moves a vertex behind the near plane along its edge towards a vertex in
// front, onto the plane; every attribute follows, colour levels truncated.
Screen_Vertex Cut_At_Near_Plane(const Screen_Vertex& behind, const Screen_Vertex& front);
// Cuts the triangle at the near plane, projects what is left and sends zero,
// one or two triangles through Emit_Tri_Tex, keeping the input's winding.
void Clip_Project_Triangle(const Screen_Vertex& p0, const Screen_Vertex& p1, const Screen_Vertex& p2);

// ---------------------------------------------------------------------------
// Texture slots, raw images and the sprite table.
// Raw images: 16-bit width, height and bytes per pixel, then the pixels.
inline constexpr std::size_t image_buffer_size = 262144;  // 256 x 256 pixels of 4 bytes
extern std::array<std::uint8_t, image_buffer_size> image_buffer;
struct Raw_Image_Header {
    int width = 0;
    int height = 0;
    int bytes_per_pixel = 0;
};
inline constexpr std::size_t raw_image_header_size = 6;
// Bytes per pixel of the upload: RGBA for 4, RGB for anything else.
int Raw_Image_Upload_Bytes(int bytes_per_pixel);
// Reads the header and copies the pixels that are present into `pixels`
// (the rest keeps what it held). 0, with nothing copied, for a short header
// or a size that is not positive or does not fit `capacity` as read or as
// uploaded.
int Parse_Raw_Image(const std::uint8_t* data, std::size_t size, Raw_Image_Header& header, std::uint8_t* pixels,
                    std::size_t capacity);
int Load_Raw_Image(const char* file_name, int& width, int& height, int& bytes_per_pixel);

inline constexpr int texture_slot_count = 1000;
extern std::array<unsigned int, texture_slot_count> texture_names;
extern int texture_count;
extern std::array<std::array<char, 14>, texture_slot_count> texture_file_names;
extern int model_texture_mode;
extern int last_texture_width;
extern int last_texture_height;
inline constexpr int sprite_count = 1000;
struct Sprite_Quad {
    std::array<Screen_Vertex, 4> q{};
};
extern std::array<unsigned int, sprite_count> sprite_texture;
extern std::array<unsigned int, sprite_count> sprite_width;
extern std::array<unsigned int, sprite_count> sprite_height;
extern std::array<Sprite_Quad, sprite_count> sprite_quads;
int Load_Texture_File(const char* file_name, unsigned int& gl_name, int& width, int& height);
int Load_Texture_Slot(const char* file_name, int slot);
int Load_Raster(const char* file_name, int sprite_id, float depth);
void Release_All_Textures();
void Reset_Sprite_Quads();

// ---------------------------------------------------------------------------
// 2D sprite drawing. The Scaled members take a 320 x 240 grid; the others
// take window pixels. Members that draw the picture's own size ignore w, h.
inline constexpr int screen_scale = -1;
struct Gradient_Corner {
    std::int16_t r = 0, g = 0, b = 0;
};
extern Sprite_Quad scratch_quad;
// A quad with the corner texture coordinates and white, part-alpha levels
// every scratch quad starts from.
Sprite_Quad Fresh_Scratch_Quad();
extern std::array<Gradient_Corner, 4> gradient_corners;
int Scale_Screen_Coordinate(int value);
void Draw_Sprite(int id, int x, int y, int w, int h);
void Draw_Sprite_Flip_X(int id, int x, int y, int w, int h);
void Draw_Sprite_Flip_XY(int id, int x, int y, int w, int h);
void Draw_Sprite_Scaled(int id, int x, int y, int w, int h);
void Draw_Sprite_Scaled_Flip_X(int id, int x, int y, int w, int h);
void Draw_Sprite_Scaled_Sized(int id, int x, int y, int w, int h);
void Draw_Sprite_Sized(int id, int x, int y, int w, int h);
void Draw_Sprite_Sized_Flip_X(int id, int x, int y, int w, int h);
void Draw_Sprite_Sized_Flip_XY(int id, int x, int y, int w, int h);
void Draw_Sprite_Level(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Level_Flip_X(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Sized_Level(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Sized_Level_Flip_X(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Scaled_Sized_Level(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Scaled_Sized_Tinted(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Scaled_Sized_Shade(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Scaled_Tinted(int id, int x, int y, int w, int h, std::uint16_t level);
void Draw_Sprite_Scaled_Sized_Gradient(int id, int x, int y, int w, int h);

// ---------------------------------------------------------------------------
// Angle tables.
int Init_Trig_Tables();

// ---------------------------------------------------------------------------
// View matrix, camera state and camera paths.
struct Point_3 {
    float x = 0, y = 0, z = 0;
};
extern Point_3 camera_focus;
extern Point_3 camera_target;
extern int camera_pitch;
extern int camera_yaw;
extern float camera_distance;
extern int camera_shake;
extern const std::array<float, 10> camera_shake_table;

inline constexpr int camera_path_capacity = 1350;
struct Camera_Path {
    int frame_count = 0;
    int current_frame = 0;
    // Per point: column 0 the look-at point, column 1 the eye.
    std::array<std::array<float, 2>, camera_path_capacity> x{};
    std::array<std::array<float, 2>, camera_path_capacity> y{};
    std::array<std::array<float, 2>, camera_path_capacity> z{};
};
extern std::array<Camera_Path, 2> camera_paths;

void Set_Camera();
void Step_Camera_Shake();
// Point `frame` of one column of a path; prints "\r\r\rCamera ERROR!!!\r\r\r"
// and returns 0 for a path, column or frame outside the paths, so a player of
// the path ends it there instead of reading past it.
int Camera_Path_Point(int path, int column, int frame, Point_3& point);
void Clear_Model_Flag();
void Clear_Model_Flag_And_Count();
void No_Op();
void Hit_Color_Stub(int colour);

// ---------------------------------------------------------------------------
// Billboards and ground squares at a world point; a slot outside the texture
// slots draws nothing. Facing 90 shows the picture as stored, any other
// facing mirrors it.
extern Sprite_Quad billboard_quad;
extern Sprite_Quad debris_quad;
extern Sprite_Quad ground_flash_quad;
void Draw_Billboard_At(int slot, float size, float x, float y, float z, int facing);
// The same, sent with its depth.
void Draw_Billboard_Depth_At(int slot, float size, float x, float y, float z, int facing);
// A debris fragment, darker as it ages.
void Draw_Debris_Billboard_At(int slot, float size, float x, float y, float z, int age);
void Draw_Ground_Quad_At(int slot, float size, float x, float y, float z);
void Draw_Player_Ground_Quad(int player, int slot, float size);
// The ground flash of a super move; kind 1..4 tints it.
void Draw_Ground_Flash_At(float x, float y, float z, int kind);

// ---------------------------------------------------------------------------
// Skeleton pose and model drawing: state the drawers above share.
extern std::array<Point_3, 2> body_centre;
extern int model_flash_kind;
extern int model_flash_countdown;
extern std::array<Screen_Vertex, 8> shadow_corner_vertices;

// ---------------------------------------------------------------------------
// Model drawing: the client arrays bound once at start-up.
inline constexpr int mesh_array_capacity = 900;
extern std::array<float, mesh_array_capacity * 3> mesh_vertex_array;
extern std::array<float, mesh_array_capacity * 2> mesh_texcoord_array;

// ---------------------------------------------------------------------------
// Stage meshes and stage drawing: a floor repeated 3 x 3 around the camera
// focus, an optional light layer carried along with the camera, and a
// backdrop of three panels that slides sideways with the yaw.
inline constexpr int stage_vertex_capacity = 130;
inline constexpr int stage_face_capacity = 220;
struct Stage_Mesh {
    int texture_slot = 0;
    int vertex_count = 0;
    int face_count = 0;
    std::array<float, stage_vertex_capacity> x{}, y{}, z{}, u{}, v{};
    std::array<std::array<int, 3>, stage_face_capacity> faces{};
};
struct Backdrop_Mesh {
    std::array<int, 3> texture_slots{};
    int point_count = 0;
    int panel_count = 0;
    std::array<float, 8> x{}, y{}, z{};
    std::array<float, 4> u{}, v{};
    // Point numbers of each panel: top-left, top-right, bottom-right, bottom-left.
    std::array<std::array<int, 4>, 3> panels{};
};
struct Backdrop_Offsets {
    float horizontal = 0, height = 0, depth = 0;
};
extern Stage_Mesh floor_mesh;
extern Stage_Mesh light_layer_mesh;
extern Backdrop_Mesh backdrop_mesh;
extern Backdrop_Offsets backdrop_offsets;
extern int light_layer_on;

// The builders store the picture in the next free texture slot; a picture
// that fails to load ends the program with the builder's code.
void Load_Floor_Quad(const char* file_name);
void Load_Floor(const char* file_name);
void Load_Light_Layer(const char* file_name);
void Load_Backdrop(const char* first, const char* second, const char* third);

void Draw_Floor_Grid();
void Draw_Floor_Single();
void Draw_Floor_Tile(float x_offset, float z_offset);
void Draw_Light_Layer();
void Set_Backdrop_Camera();
void Draw_Backdrop();
void Draw_Backdrop_Offset(float shift);
void Set_Scene_Brightness(std::uint16_t level);

// ---------------------------------------------------------------------------
// Skeleton pose: per bone a matrix in the fighter's body space, from the
// keyframe the fighter's timeline names for its current frame.
inline constexpr int pose_bone_count = 22;  // by bone number; 2..21 used
extern std::array<std::array<Matrix_3x4, pose_bone_count>, 2> pose_matrix;
extern std::array<Point_3, 2> bone_box_centre;
// The matrix of the last Bone_Point_To_World: the bone's pose with the
// lean and the body height, in body space.
extern std::array<Matrix_3x4, 2> bone_point_matrix;
struct Body_Heights {
    float standing, crouching, lying_floor;
};
extern const std::array<Body_Heights, 15> body_height_table;
// The row of a player's character (an id out of range reads row 0 or 14).
const Body_Heights& Heights_Of(int player);

void Build_Pose(int player);
void Build_Bone_Pose(int player, int bone);
void Bone_Box_Center(int player, int bone);
void Bone_Point_To_World(int player, int bone, float x, float y, float z, float& ox, float& oy, float& oz);
void Snap_To_Facing_Line(int player, float& x, float& z);
void Bone_Box_Ground_Center(int player, float& x, float& z);
// 1 when the body lies on the floor: its height then follows bone 10's box.
int Body_Is_Lying(int player);
// The vertical amount the body height rule adds to every bone, without the
// fighter's pos y; 0 for a lying body.
float Body_Height_Amount(int player);

// ---------------------------------------------------------------------------
// Model and prop drawing: the pose passes place every bone in the world
// (boxes, body centre, ground shadow), the mesh passes project the model.
// Matrix slots are bone numbers 2..21 and, for swing-chain links, the vertex
// tag 30 + 5 x chain + link.
inline constexpr int bone_matrix_slots = 60;
extern std::array<std::array<Matrix_3x4, bone_matrix_slots>, 2> world_matrix;
extern std::array<std::array<Matrix_3x4, bone_matrix_slots>, 2> bone_view_matrix;
extern std::array<int, mesh_array_capacity> projected_x;
extern std::array<int, mesh_array_capacity> projected_y;
extern std::array<Point_3, mesh_array_capacity> view_xyz;
extern std::array<int, 2> jiggle_offset;     // hundredths of a jiggle weight
extern std::array<int, 2> jiggle_direction;  // +1 or -1
extern std::array<int, 2> jiggle_amplitude;
// Nothing nearer the eye than this is projected: a face with such a corner
// is left out.
inline constexpr float nearest_projected_depth = 1.0f;
// A projected coordinate truncated toward zero to whole pixels, saturating
// far outside the window instead of overflowing (NaN gives 0).
int Truncate_To_Pixel(double value);

void Draw_Shadow_And_Pose(int player);
void Update_Pose_No_Shadow(int player);
// `fade_alpha` 0..255 draws the whole model at that alpha (the fight fades
// its final boss); model_solid leaves it to the fighter's see-through flag.
inline constexpr int model_solid = -1;
void Draw_Knight(int player, int fade_alpha = model_solid);
void Draw_Knight_Lit(int player);
void Draw_Polygon_Sprite(int index, float x, float y, float z, int angle_x, int angle_y, int angle_z, float scale);
void Start_Jiggle(int player, int strength, int direction);
void Step_Jiggle(int player);
// Hangs every active swing chain at rest from its bone in the current pose
// and fills the chain's link matrices, so a model drawn before the chains
// first swing has every link in place.
void Rest_Swing_Chains(int player);
