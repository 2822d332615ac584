// Everything of the fifteen characters: skeletons, models with their
// textures and face pictures, the shared motion and frame table, and each
// character's own motion and table.
#include <cmath>
#include <cstdio>
#include <set>

#include "core/file_names.h"
#include "content_gen/models.h"
#include "content_gen/moves.h"
#include "content_gen/pack.h"

namespace {

// Texture roles of a model's list.
enum Role { costume, trim, skin, hair, face };

// Builds the per-row file name from the role's place in the enum, e.g. row 3 and skin give
// "M03_SKN.bmp"; eleven characters plus the terminator fit the 16-byte buffer for any two-digit
// row.
std::string Texture_Name(int row, Role role) {
    static const std::array<const char*, 5> suffix = {"COS", "TRM", "SKN", "HAI", "FAC"};
    char name[16];
    std::snprintf(name, sizeof name, "M%02d_%s.bmp", row, suffix[static_cast<std::size_t>(role)]);
    return name;
}

// Rows 0 to 14 take the first costume colour and rows 15 and up the second one; the face role
// falls through to skin.
Colour Role_Colour(int character, int row, Role role) {
    const Character_Look& look = Look_Of(character);
    switch (role) {
        case costume: return row < 15 ? look.costume : look.costume_2p;
        case trim: return look.trim;
        case skin: return look.skin;
        case hair: return look.hair;
        default: return look.skin;
    }
}

// A 32 by 32 plain texture: costume and trim get a darker line every 8 rows (y 0, 8, 16, 24) and a
// darker one-pixel border, hair gets lighter stripes every third column, and skin stays flat.
Picture Texture_Picture(int character, int row, Role role) {
    const Colour base = Role_Colour(character, row, role);
    Picture p(32, 32, base);
    if (role == costume || role == trim) {
        // Seams and a belt line so the cloth reads as cloth.
        for (int i = 0; i < 32; i += 8) p.Fill_Rect(0, i, 32, 1, Scaled(base, 0.75f));
        p.Frame_Rect(0, 0, 32, 32, 1, Scaled(base, 0.6f));
    } else if (role == hair) {
        for (int x = 0; x < 32; x += 3) p.Fill_Rect(x, 0, 1, 32, Scaled(base, 1.3f));
    }
    return p;
}

enum class Expression { calm, hurt, shout };

// A 64 by 64 face with a hair band over the top 12 rows; calm and shout share eyes and brows and
// differ only in the mouth (a flat bar or a radius-9 disc), while hurt swaps the eyes for bars.
Picture Face_Picture(int character, Expression expression) {
    const Character_Look& look = Look_Of(character);
    Picture p(64, 64, look.skin);
    p.Fill_Rect(0, 0, 64, 12, look.hair);
    const Colour dark{30, 20, 20};
    if (expression == Expression::hurt) {
        p.Fill_Rect(14, 24, 12, 3, dark);  // eyes squeezed shut
        p.Fill_Rect(38, 24, 12, 3, dark);
        p.Fill_Disc(32, 46, 6, {120, 20, 20});
    } else {
        p.Fill_Rect(16, 20, 8, 8, {255, 255, 255});
        p.Fill_Rect(40, 20, 8, 8, {255, 255, 255});
        p.Fill_Rect(19, 22, 4, 5, dark);
        p.Fill_Rect(42, 22, 4, 5, dark);
        p.Fill_Rect(14, 16, 12, 2, look.hair);
        p.Fill_Rect(38, 16, 12, 2, look.hair);
        if (expression == Expression::shout) {
            p.Fill_Disc(32, 46, 9, {120, 20, 20});
        } else {
            p.Fill_Rect(24, 46, 16, 3, {150, 60, 60});
        }
    }
    return p;
}

// The texture list: the face at its entry, the other roles around it.
std::vector<Role> Texture_Roles(int face_entry) {
    std::vector<Role> roles;
    const std::array<Role, 4> others = {costume, trim, skin, hair};
    std::size_t next = 0;
    // At least five entries, so all four other roles fit beside the face; e.g. face_entry 2 gives
    // costume, trim, face, skin, hair, and face_entry 6 gives costume, trim, skin, hair, costume,
    // costume, face.
    const int count = std::max(face_entry + 1, 5);
    for (int i = 0; i < count; ++i) {
        if (i == face_entry) {
            roles.push_back(face);
        } else {
            roles.push_back(next < others.size() ? others[next++] : costume);
        }
    }
    return roles;
}

// The first match wins, so a repeated costume maps to its first index; a role that is not in the
// list maps to index 0.
int Texture_Index(const std::vector<Role>& roles, Role role) {
    for (std::size_t i = 0; i < roles.size(); ++i) {
        if (roles[i] == role) return static_cast<int>(i);
    }
    return 0;
}

// Hangs three boxes straight down from the anchor bone, each link one length below the last; the
// tag is 30 + 5 * chain + link, so chain 2, link 1 gets 41.
void Add_Chain(Mesh& mesh, const Body& body, int chain, int bone, int texture) {
    const Box& anchor = body.box[static_cast<std::size_t>(bone)];
    const Vec3 c = anchor.Centre();
    // Hang from the back of the anchor (the sides for the pelvis).
    Vec3 top = {c.x, anchor.max.y - 0.1f, anchor.min.z - 0.1f};
    // On the pelvis, even chains hang from the +x side and odd ones from the -x side; on the head,
    // chains spread 0.2 apart across x around chain 1.
    if (bone == 4) top = {chain % 2 == 0 ? anchor.max.x : anchor.min.x, anchor.min.y + 0.3f, c.z};
    if (bone == 2) top = {c.x + 0.2f * static_cast<float>(chain - 1), anchor.max.y - 0.2f, anchor.min.z - 0.1f};
    const float length = bone == 2 || bone == 3 ? 0.9f : 0.6f;
    for (int link = 0; link < 3; ++link) {
        const float y0 = top.y - length * static_cast<float>(link + 1), y1 = top.y - length * static_cast<float>(link);
        const int tag = 30 + 5 * chain + link;
        mesh.Add_Box({{top.x - 0.2f, y0, top.z - 0.15f}, {top.x + 0.2f, y1, top.z + 0.15f}}, tag, texture);
        // The last vertex of a link is its pivot: the loader takes it as the rest point.
        mesh.vertices.push_back({{top.x, y1, top.z}, {0, 1, 0}, tag});
    }
}

// Bones follow Build_Body's numbering: upper arms and thighs get the costume texture, forearms and
// hands skin, shins and feet trim, and the head gets hair plus the face texture.
Mesh Character_Mesh(int character, const std::vector<Role>& roles) {
    const Body& body = Body_Of(character);
    const int cos = Texture_Index(roles, costume), tri = Texture_Index(roles, trim), skn = Texture_Index(roles, skin),
              hai = Texture_Index(roles, hair), fac = Texture_Index(roles, face);
    Mesh mesh;
    auto box = [&](int bone) { return body.box[static_cast<std::size_t>(bone)]; };
    mesh.Add_Box(box(2), 2, hai, fac);
    mesh.Add_Box(box(3), 3, cos);
    mesh.Add_Box(box(4), 4, tri);
    for (int bone : {5, 11}) mesh.Add_Box(box(bone), bone, cos);
    for (int bone : {6, 12, 7, 13}) mesh.Add_Box(box(bone), bone, skn);
    for (int bone : {8, 14}) mesh.Add_Box(box(bone), bone, cos);
    for (int bone : {9, 15, 10, 16}) mesh.Add_Box(box(bone), bone, tri);
    // The weapon and forearm blade boxes, and the pendant, are added only for the characters that
    // the two predicates select.
    if (Has_Weapon_Bones(character)) {
        mesh.Add_Box(box(19), 19, tri);
        mesh.Add_Box(box(20), 20, tri);
    }
    if (Has_Jiggle(character)) mesh.Add_Box(box(21), 21, tri);
    for (const Chain_Design& chain : Chains_Of(character)) {
        // Chains on the head take the hair texture; all other chains take the costume texture.
        Add_Chain(mesh, body, chain.chain, chain.bone, chain.bone == 2 ? hai : cos);
    }
    return mesh;
}

// Row modulo 15 picks the character, so rows 15 to 29 repeat the fifteen characters with the
// second costume colour.
void Write_Model_Row(Pack& pack, int row) {
    const Model_Row_Files& files = Model_Row(row);
    const int character = row % 15;
    if (pack.Written().contains(files.model)) return;  // rows 14 and 29 share one model
    const std::vector<Role> roles = Texture_Roles(files.face_entry);
    std::vector<std::string> names;
    for (Role role : roles) names.push_back(Texture_Name(row, role));
    const Mesh mesh = Character_Mesh(character, roles);
    pack.Write(files.model, Model_File(mesh, 21, &Body_Of(character).box, names));
    for (Role role : {costume, trim, skin, hair}) {
        Note_Model_Texture(Texture_Name(row, role));
        pack.Write(Texture_Name(row, role), Texture_Picture(character, row, role).Raw());
    }
    Note_Model_Texture(Texture_Name(row, face));
    pack.Write(Texture_Name(row, face), Face_Picture(character, Expression::calm).Raw());
    // The hurt and shout pictures are written only if their file is not yet in the pack, so rows
    // that name the same file write it once.
    if (!pack.Written().contains(files.dm_face)) pack.Write(files.dm_face, Face_Picture(character, Expression::hurt).Raw());
    if (!pack.Written().contains(files.vc_face)) pack.Write(files.vc_face, Face_Picture(character, Expression::shout).Raw());
}

// A count equal to the limit passes; only more keyframes than the limit is a fault.
void Check_Timeline(const Timeline& timeline, int keyframe_limit, const std::string& name) {
    if (static_cast<int>(timeline.keyframes.size()) > keyframe_limit) Generator_Fault(name + ": too many keyframes");
}

}  // namespace


void Write_Characters(Pack& pack) {
    // The shared motion, solved on the first character's skeleton and
    // refitted by the game to every other one.
    Timeline shared;
    const Body& reference = Body_Of(0);
    std::vector<Move_Clip> shared_clips = Shared_Clips(reference);
    // Shared clips are marked with the chain for -1, and each character's own clips with that
    // character's chain.
    Mark_Follow_Up_Frames(shared_clips, Chain_From_Moves(-1));
    // Four frames of the first clip's first pose lead the shared timeline, so there must be at
    // least one clip and that clip must have at least one frame.
    shared.Pad(4, shared_clips.front().clip.frames.front().pose);
    for (const Move_Clip& clip : shared_clips) shared.Add(clip.moves, clip.clip);
    Check_Timeline(shared, 6700, preload_motion_file_name);
    pack.Write(preload_motion_file_name, Motion_File(preload_motion_file_name, reference, shared.keyframes));
    pack.Write(preload_table_file_name, Table_File(shared));

    for (int character = 0; character < character_count; ++character) {
        const Character_Motion_Files& files = character_motion_files[static_cast<std::size_t>(character)];
        const Body& body = Body_Of(character);
        pack.Write(files.skeleton, Skeleton_File(body));
        Timeline own;
        std::vector<Move_Clip> clips = Own_Clips(character, body);
        Mark_Follow_Up_Frames(clips, Chain_From_Moves(character));
        own.Pad(1, clips.front().clip.frames.front().pose);  // file frame 0 starts no move
        for (const Move_Clip& clip : clips) own.Add(clip.moves, clip.clip);
        Check_Timeline(own, 2500, files.motion);
        // Shared and own frames together must stay under 13500; a total of 13499 passes and 13500
        // is a fault.
        if (shared.Frame_Count() + own.Frame_Count() >= 13500) Generator_Fault(std::string(files.table) + ": timeline too long");
        pack.Write(files.motion, Motion_File(files.motion, body, own.keyframes));
        pack.Write(files.table, Table_File(own));
    }
    // The thirty model rows are written after every motion file.
    for (int row = 0; row < 30; ++row) Write_Model_Row(pack, row);
}

void Write_Opening_Demo(Pack& pack) {
    for (std::size_t i = 0; i < opening_fighter_files.size(); ++i) {
        const Opening_Fighter_Files& files = opening_fighter_files[i];
        const Body& body = Body_Of(files.character);
        pack.Write(files.skeleton, Skeleton_File(body));
        Timeline scene;
        const Clip clip = Opening_Clip(static_cast<int>(i), body);
        // The opening clip is padded with one frame of its first pose, as each character's own
        // timeline is.
        scene.Pad(1, clip.frames.front().pose);
        scene.Add({0, 22}, clip);
        pack.Write(files.motion, Motion_File(files.motion, body, scene.keyframes));
        pack.Write(files.table, Table_File(scene));
    }
    // The single floor tile the scene stands on.
    Picture floor(128, 128, {60, 60, 70, 255});
    // A checkerboard of 16-pixel squares: since x and y are multiples of 16, the test is the
    // parity of the square's column plus row. At (16, 0) the sum is odd and the base colour stays;
    // at (16, 16) it is even and the lighter square is drawn.
    for (int y = 0; y < 128; y += 16) {
        for (int x = 0; x < 128; x += 16) {
            if (((x + y) / 16) % 2 == 0) floor.Fill_Rect(x, y, 16, 16, {80, 80, 95, 255});
        }
    }
    pack.Write(opening_floor_file_name, floor.Raw(3));
}
