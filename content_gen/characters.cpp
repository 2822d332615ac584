#include "content_gen/characters.h"

#include <algorithm>
#include <vector>

#include "content_gen/pack.h"

namespace {

constexpr std::array<Character_Look, character_count> looks{{
    {"BAN", {200, 40, 40}, {40, 60, 200}, {240, 200, 60}, {230, 180, 140}, {40, 30, 20}, {255, 90, 60}},
    {"HANA", {240, 120, 180}, {120, 200, 120}, {255, 255, 255}, {245, 200, 170}, {20, 20, 30}, {255, 150, 210}},
    {"KAIDEN", {60, 60, 70}, {180, 170, 150}, {200, 40, 40}, {210, 160, 120}, {10, 10, 10}, {190, 190, 210}},
    {"EUNYU", {250, 250, 250}, {60, 60, 160}, {40, 80, 200}, {240, 200, 170}, {30, 20, 10}, {120, 170, 255}},
    {"BRUCE", {240, 200, 40}, {30, 30, 30}, {20, 20, 20}, {220, 170, 120}, {20, 15, 10}, {255, 220, 60}},
    {"HONOKA", {150, 60, 200}, {240, 150, 60}, {250, 230, 120}, {250, 210, 180}, {120, 40, 20}, {200, 120, 255}},
    {"RABALT", {120, 90, 50}, {70, 110, 60}, {190, 190, 190}, {180, 130, 100}, {200, 200, 200}, {210, 160, 90}},
    {"REIMEI", {40, 140, 90}, {200, 60, 60}, {240, 220, 160}, {240, 205, 170}, {10, 10, 10}, {80, 220, 140}},
    {"ROBOT", {150, 160, 180}, {90, 100, 60}, {250, 140, 20}, {170, 180, 200}, {60, 60, 70}, {120, 200, 255}},
    {"CROW", {30, 30, 40}, {110, 30, 30}, {160, 160, 170}, {225, 190, 160}, {60, 60, 80}, {170, 170, 200}},
    {"EUNHEE", {80, 200, 230}, {230, 80, 120}, {255, 255, 255}, {245, 205, 175}, {30, 20, 20}, {120, 230, 255}},
    {"HENRY", {100, 70, 40}, {60, 60, 120}, {220, 190, 90}, {220, 175, 140}, {150, 110, 40}, {230, 190, 110}},
    {"ENYA", {220, 220, 90}, {90, 200, 200}, {120, 60, 140}, {250, 215, 185}, {250, 240, 200}, {255, 250, 140}},
    {"MAGO", {90, 30, 110}, {40, 40, 40}, {230, 200, 40}, {200, 170, 150}, {230, 230, 230}, {190, 90, 240}},
    {"EVIL BAN", {70, 10, 20}, {70, 10, 20}, {150, 150, 150}, {150, 120, 110}, {200, 200, 200}, {255, 40, 40}},
}};

// The heights the pose code adds: standing offset, crouching offset, lying
// floor level (world y of the foot box centre of a fighter lying down).
constexpr std::array<std::array<float, 3>, character_count> body_heights{{
    {0.0f, -0.3f, -5.288821f}, {-0.4f, -0.1f, -5.305242f}, {0.3f, 0.4f, -5.220606f}, {0.1f, 0.3f, -5.230864f},
    {0.0f, 0.0f, -5.378345f}, {-0.1f, 0.3f, -5.395651f}, {0.0f, 0.0f, -5.428834f}, {0.1f, 0.5f, -5.166887f},
    {1.0f, 0.6f, -5.305762f}, {0.1f, 0.5f, -5.331778f}, {0.2f, 0.5f, -5.01582f}, {0.2f, 0.5f, -5.227478f},
    {0.2f, 0.5f, -5.1826f}, {0.1f, 0.5f, -5.05587f}, {0.0f, -0.3f, -5.288821f},
}};

// Build of each character: bulk (width of the trunk), shoulder width, arm
// length and head size, each a factor around 1.
struct Build {
    float bulk, shoulders, arms, head;
};
constexpr std::array<Build, character_count> builds{{
    {1.0f, 1.0f, 1.0f, 1.0f}, {0.82f, 0.85f, 0.95f, 0.95f}, {1.1f, 1.1f, 1.05f, 1.0f}, {0.85f, 0.88f, 0.97f, 0.95f},
    {1.05f, 1.05f, 1.0f, 1.0f}, {0.8f, 0.84f, 0.94f, 0.95f}, {1.3f, 1.25f, 1.1f, 1.1f}, {0.9f, 0.92f, 1.0f, 0.95f},
    {1.35f, 1.3f, 1.12f, 1.15f}, {0.92f, 0.95f, 1.02f, 0.98f}, {0.85f, 0.88f, 0.97f, 0.95f}, {1.1f, 1.08f, 1.03f, 1.0f},
    {0.86f, 0.88f, 0.96f, 0.95f}, {0.95f, 0.98f, 1.05f, 1.05f}, {1.15f, 1.12f, 1.05f, 1.05f},
}};

Box Make_Box(float x0, float x1, float y0, float y1, float z0, float z1) { return {{x0, y0, z0}, {x1, y1, z1}}; }

Body Build_Body(int c) {
    const Build& b = builds[static_cast<std::size_t>(c)];
    Body body;
    body.stand = body_heights[static_cast<std::size_t>(c)][0];
    body.crouch = body_heights[static_cast<std::size_t>(c)][1];
    body.lying = body_heights[static_cast<std::size_t>(c)][2];
    body.floor_y = -9.1f - body.stand;
    const float foot_half = body.lying + 5.9f;  // the foot box reaches from the floor
    const float foot_centre = body.floor_y + foot_half;
    const float ankle = foot_centre + foot_half * 0.5f;
    // The pelvis box reaches down to a fixed height over the floor, whatever
    // the character's standing offset: the fight reads its bottom to tell a
    // fighter on the ground from one in the air. Its lower part covers the
    // tops of the thighs; tall characters have their hips lowered with it so
    // the legs of every character are about as long.
    const float pelvis_bottom = body.floor_y + pelvis_bottom_over_floor;
    const float hip = std::min(-3.0f, pelvis_bottom + 1.8f);
    body.thigh = (hip - ankle) * 0.5f;
    body.shin = hip - ankle - body.thigh;
    body.upper_arm = 2.0f * b.arms;
    body.forearm = 1.8f * b.arms;

    auto& j = body.joint;
    auto& box = body.box;
    auto& parent = body.parent;
    parent.fill(0);
    const float w = b.bulk;
    // Trunk and head.
    j[3] = {0, 0, 0};
    box[3] = Make_Box(-1.1f * w, 1.1f * w, -1.6f, 1.2f, -0.7f * w, 0.7f * w);
    j[2] = {0, 1.25f, 0};
    parent[2] = 3;
    box[2] = Make_Box(-0.55f * b.head, 0.55f * b.head, 1.3f, 1.3f + 1.4f * b.head, -0.6f * b.head, 0.65f * b.head);
    j[4] = {0, -1.5f, 0};
    parent[4] = 3;
    box[4] = Make_Box(-0.95f * w, 0.95f * w, pelvis_bottom, -1.5f, -0.65f * w, 0.65f * w);
    // Arms: 5-6-7 on +x, 11-12-13 on -x.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? 1.0f : -1.0f;
        const int upper = side == 0 ? 5 : 11, lower = upper + 1, hand = upper + 2;
        const float shoulder_x = sx * 1.35f * b.shoulders;
        const float arm_half = 0.32f * w;
        j[upper] = {shoulder_x, 0.9f, 0};
        parent[upper] = 3;
        box[upper] = Make_Box(shoulder_x - arm_half, shoulder_x + arm_half, 0.9f - body.upper_arm, 1.1f, -arm_half, arm_half);
        j[lower] = {shoulder_x, 0.9f - body.upper_arm, 0};
        parent[lower] = upper;
        box[lower] = Make_Box(shoulder_x - 0.27f * w, shoulder_x + 0.27f * w, j[lower].y - body.forearm, j[lower].y,
                              -0.27f * w, 0.27f * w);
        j[hand] = {shoulder_x, j[lower].y - body.forearm, 0};
        parent[hand] = lower;
        box[hand] = Make_Box(shoulder_x - 0.42f, shoulder_x + 0.42f, j[hand].y - 0.9f, j[hand].y, -0.42f, 0.42f);
    }
    j[17] = j[7];
    parent[17] = 6;
    box[17] = box[7];
    j[18] = j[13];
    parent[18] = 12;
    box[18] = box[13];
    // Legs: 8-9-10 on +x, 14-15-16 on -x.
    for (int side = 0; side < 2; ++side) {
        const float sx = side == 0 ? 1.0f : -1.0f;
        const int thigh = side == 0 ? 8 : 14, shin = thigh + 1, foot = thigh + 2;
        const float leg_x = sx * 0.55f * w;
        const float half = 0.42f * w;
        j[thigh] = {leg_x, hip, 0};
        parent[thigh] = 4;
        box[thigh] = Make_Box(leg_x - half, leg_x + half, hip - body.thigh, hip + 0.2f, -half, half);
        j[shin] = {leg_x, hip - body.thigh, 0};
        parent[shin] = thigh;
        box[shin] = Make_Box(leg_x - 0.34f * w, leg_x + 0.34f * w, ankle, j[shin].y, -0.34f * w, 0.34f * w);
        j[foot] = {leg_x, ankle, 0};
        parent[foot] = shin;
        box[foot] = Make_Box(leg_x - 0.38f, leg_x + 0.38f, body.floor_y, foot_centre + foot_half, -0.45f, 1.05f);
    }
    // Weapon in the right hand (19) and blade on the left forearm (20).
    j[19] = {j[7].x, j[7].y - 0.5f, 0};
    parent[19] = 7;
    box[19] = Make_Box(j[7].x - 0.12f, j[7].x + 0.12f, j[7].y - 2.4f, j[7].y - 0.6f, -0.06f, 0.3f);
    j[20] = {j[12].x, j[12].y - body.forearm * 0.5f, 0};
    parent[20] = 12;
    box[20] = Make_Box(j[12].x - 0.5f, j[12].x - 0.3f, j[12].y - body.forearm, j[12].y - 0.2f, -0.5f, 0.5f);
    // The jiggle group: a pendant on the chest front.
    j[21] = {0, 0.2f, 0.7f * w};
    parent[21] = 3;
    box[21] = Make_Box(-0.35f, 0.35f, -0.2f, 0.4f, 0.7f * w, 0.7f * w + 0.35f);
    // Lower the upper body, the chest's pivot with it, so the head top lands
    // where the cameras want it. The pelvis box keeps its place (the fight
    // reads its bottom and its centre); its top now lies inside the chest.
    const float head_top = rest_head_top - round_start_height - body.stand;
    body.drop = box[2].max.y - head_top;
    for (int bone : {2, 3, 5, 6, 7, 11, 12, 13, 17, 18, 19, 20, 21}) {
        const auto i = static_cast<std::size_t>(bone);
        box[i].min.y -= body.drop;
        box[i].max.y -= body.drop;
        j[i].y -= body.drop;
    }
    return body;
}

}  // namespace

const Character_Look& Look_Of(int character) { return looks.at(static_cast<std::size_t>(character)); }

const Body& Body_Of(int character) {
    static const std::array<Body, character_count> bodies = [] {
        std::array<Body, character_count> all{};
        for (int c = 0; c < character_count; ++c) all[static_cast<std::size_t>(c)] = Build_Body(c);
        return all;
    }();
    return bodies.at(static_cast<std::size_t>(character));
}

std::string Plate_Stem(int character) {
    static const std::array<const char*, 15> stems = {"ban", "hana", "kaiden", "eunyu", "drung", "honoka", "rabalt",
                                                      "reimei", "vashi", "knifed", "eunhee", "henry", "enya", "mago", "evil"};
    return stems.at(static_cast<std::size_t>(character));
}

std::string Icon_Stem(int character) {
    static const std::array<const char*, 10> stems = {"iban", "ihana", "ikaiden", "ieunyu", "idrong",
                                                      "ihonoka", "irabalt", "ireimei", "ivash", "iknif"};
    return stems.at(static_cast<std::size_t>(character));
}

std::string Ranking_Stem(int character) {
    static const std::array<const char*, 14> stems = {"rban", "rhana", "rkaid", "reunyu", "rdang", "rhono", "rrabal",
                                                      "rreim", "rvashi", "rknif", "rsp1", "rsp2", "rsp3", "rsp4"};
    return stems.at(static_cast<std::size_t>(character));
}

bool Has_Weapon_Bones(int character) {
    return character == 5 || character == 6 || character == 9 || character == 13;
}

bool Has_Jiggle(int character) {
    return character == 1 || character == 3 || character == 5 || character == 10 || character == 12;
}

// Chains follow the characters' chain settings: hair on the head, flaps on
// the pelvis, a scarf on the chest, ribbons on shins, feet and forearms.
std::vector<Chain_Design> Chains_Of(int character) {
    switch (character) {
        case 1: return {{0, 2}};
        case 2: return {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 2}};
        case 3: return {{1, 4}, {2, 4}, {3, 3}, {4, 3}};
        case 5: return {{0, 2}, {1, 2}, {2, 10}, {3, 16}};
        case 6: return {{1, 4}};
        case 7: return {{0, 2}, {1, 2}};
        case 9: return {{1, 4}};
        case 10: return {{0, 2}, {1, 4}, {2, 4}, {3, 3}, {4, 3}};
        case 11: return {{1, 9}, {2, 15}};
        case 12: return {{1, 2}, {2, 9}, {3, 15}};
        case 13: return {{0, 2}, {1, 3}, {2, 4}, {3, 6}, {4, 12}};
        default: return {};
    }
}
