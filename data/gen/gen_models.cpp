/*
 * Builds a 3di model for each graphic that items.def names, except graphics of person types, plus
 * the texture files those models point at. Each graphic has a recipe: flat 2D outlines per level
 * of detail and a list of texture headers. gen_AddModels reads items.def, checks that every wanted
 * graphic has a recipe, then turns each level into triangle fans through levelOf and encodes it
 * with model_Encode. Material indices in levelOf match the 1-based texture numbers given in
 * gen_AddModels. Texture pictures come from noise in two colours and are written as 24-bit TGA or
 * 8-bit PCX.
 */
#include "gen_models.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "gamedata/model_write.h"
#include "gen_io.h"
#include "gen_noise.h"
#include "gen_pictures.h"
#include "gen_shapes.h"

namespace {

// The levels of detail of a model, most detailed first; each a set of outlines.
using Levels = std::vector<Outlines>;

// A texture header of a model. The file of that name may be in the pack at
// another size, or missing, on purpose.
struct TextureRef {
    // Header name written into the model; an empty name is encoded by the model writer.
    const char* name;
    // Size the model declares, which may differ from the file's size in kTextureFiles.
    int16_t width;
    int16_t height;
};

struct Recipe {
    // Matched against the graphic names read from items.def.
    const char* graphic;
    // Called once per model; a level with no outlines is dropped.
    std::function<Levels()> levels;
    // Their count is the number of materials of every level; each outline takes one in turn.
    std::vector<TextureRef> textures;
};

// Parts that several recipes share.
Outlines crossedSquare(float cx, float cy, float size) {
    // Four triangles from the centre: the square with its diagonals.
    Outline square = gen_Rect(cx, cy, size, size);
    Outlines out;
    // Corner i and i+1, with 3 wrapping to 0; only the first four corners of the rect are used.
    for (int i = 0; i < 4; ++i) out.push_back({{cx, cy}, square[i], square[(i + 1) % 4]});
    return out;
}

// Keeps the parts' order, which sets each outline's material in levelOf.
Outlines join(std::initializer_list<Outlines> parts) {
    Outlines out;
    for (const Outlines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

Levels tank(float length, float width, float turret, float barrel, float turret_x) {
    Outlines hull = {gen_Rect(0, 0, length, width)};
    // Tracks 0.7 wide at width/2-0.35 from the centre line, so their outer edge lies on the hull's
    // side.
    Outlines tracks = {gen_Rect(0, width / 2 - 0.35f, length * 0.98f, 0.7f), gen_Rect(0, -width / 2 + 0.35f, length * 0.98f, 0.7f)};
    Outlines top = {gen_Ngon(turret_x, 0, turret * 1.15f, turret, 8, 0.3927f),
                    gen_Rect(turret_x + turret + barrel / 2, 0, barrel, 0.24f)};
    Outlines deck = {gen_Rect(-length / 2 + length * 0.12f, 0, length * 0.2f, width * 0.6f)};
    // Four levels: everything, hull with turret and barrel, hull with barrel alone (top[1]), hull
    // alone.
    return {join({hull, tracks, deck, top}), join({hull, top}), {hull[0], top[1]}, hull};
}

Levels wheeled(float length, float width, float cab, bool turret) {
    // The body spans -length/2..length/2-cab and the cab the rest: humvee 4.6 with cab 1.8 gives
    // -2.3..0.5 and 0.5..2.3.
    Outlines body = {gen_Rect(-cab / 2, 0, length - cab, width), gen_Rect(length / 2 - cab / 2, 0, cab, width * 0.95f)};
    Outlines wheels;
    // Six wheels: three positions along x on both sides.
    for (float x : {length * 0.35f, -length * 0.05f, -length * 0.35f})
        for (float y : {width / 2, -width / 2}) wheels.push_back(gen_Rect(x, y, 1.0f, 0.35f));
    Outlines gun;
    if (turret) gun = {gen_Ngon(0, 0, 0.8f, 0.8f, 8), gen_Rect(1.6f, 0, 1.8f, 0.15f)};
    // Three levels; the last is a single rect of the full size.
    return {join({body, wheels, gun}), join({body, gun}), {gen_Rect(0, 0, length, width)}};
}

Levels car(float length, float width) {
    Outline body = gen_Ngon(0, 0, length / 2, width / 2, 12);
    Outlines cabin = {gen_Rect(-length * 0.05f, 0, length * 0.45f, width * 0.8f)};
    return {join({{body}, cabin}), {body}};
}

// Four levels, dropping the blades, then the rotor disc and fin, then the boom.
Levels helicopter(float length, float rotor) {
    Outline body = gen_Ngon(length * 0.15f, 0, length * 0.3f, length * 0.1f, 12);
    Outline boom = gen_Rect(-length * 0.3f, 0, length * 0.5f, length * 0.05f);
    Outline fin = gen_Rect(-length * 0.53f, 0, length * 0.08f, length * 0.22f);
    Outline disc = gen_Ngon(length * 0.1f, 0, rotor, rotor, 20);
    Outlines blades = {gen_Rect(length * 0.1f, 0, rotor * 2, 0.4f), gen_Rect(length * 0.1f, 0, 0.4f, rotor * 2)};
    return {join({{body, boom, fin, disc}, blades}), {body, boom, fin, disc}, {body, boom}, {body}};
}

Levels boat(float length, float width) {
    // Five corners: the bow's point at +length/2, sides tapering from 0.2 of the length.
    Outline hull = {{length / 2, 0},          {length * 0.2f, width / 2},   {-length / 2, width / 2},
                    {-length / 2, -width / 2}, {length * 0.2f, -width / 2}};
    return {{hull, gen_Rect(-length * 0.05f, 0, length * 0.25f, width * 0.55f)}, {hull}};
}

Levels rail(float length, float width) {
    // A coupler 0.8 long on each end, from length/2 outward.
    Outlines car = {gen_Rect(0, 0, length, width), gen_Rect(length / 2 + 0.4f, 0, 0.8f, 0.3f),
                    gen_Rect(-length / 2 - 0.4f, 0, 0.8f, 0.3f)};
    return {car, {car[0]}};
}

// A gabled roof: two halves meeting at the ridge.
Outlines roof(float cx, float cy, float length, float width) {
    // Each half is width/2 wide, centred width/4 either side of cy, so they meet along the ridge
    // at cy.
    return {gen_Rect(cx, cy + width / 4, length, width / 2), gen_Rect(cx, cy - width / 4, length, width / 2)};
}

Levels house(float length, float width, bool chimney) {
    Outlines detailed = roof(0, 0, length, width);
    if (chimney) detailed.push_back(gen_Rect(length * 0.3f, width * 0.3f, 0.8f, 0.8f));
    return {detailed, {gen_Rect(0, 0, length, width)}};
}

Levels church() {
    Outlines nave = roof(0, 0, 18, 9);
    Outlines tower = crossedSquare(-11.5f, 0, 5);
    Outline apse = gen_Ngon(9, 0, 3.5f, 4.5f, 10);
    return {join({nave, tower, {apse}}), {gen_Rect(0, 0, 18, 9), gen_Rect(-11.5f, 0, 5, 5)}, {gen_Rect(-2, 0, 23, 9)}};
}

Levels factory() {
    Outlines hall = join({roof(0, 0, 30, 16), roof(-8, 14, 14, 12)});
    Outline chimney = gen_Ngon(10, 11, 1.5f, 1.5f, 10);
    return {join({hall, {chimney}}), {gen_Rect(0, 0, 30, 16), gen_Rect(-8, 14, 14, 12), chimney},
            {gen_Rect(-2, 5, 34, 26)}};
}

Levels hangar() {
    Outlines ribs;
    for (int i = -2; i <= 2; ++i) ribs.push_back(gen_Rect(i * 6.0f, 0, 0.3f, 24));
    Outline shell = gen_Rect(0, 0, 32, 24);
    return {join({{shell}, ribs}), {shell}};
}

Levels circular(float r, int n, float inner) {
    Outlines detailed = {gen_Ngon(0, 0, r, r, n)};
    if (inner > 0) detailed.push_back(gen_Ngon(0, 0, inner, inner, n));
    // The coarse level halves the sides but keeps at least six: 8 gives 6, 16 gives 8, 12 gives 6.
    return {detailed, {gen_Ngon(0, 0, r, r, std::max(6, n / 2))}};
}

Levels tower(float size) {
    return {join({crossedSquare(0, 0, size), {gen_Rect(0, 0, size * 1.3f, size * 1.3f)}}), {gen_Rect(0, 0, size, size)}};
}

Levels radar() {
    Outlines building = roof(-3, 0, 10, 8);
    Outline dish = gen_Ngon(5, 0, 4, 4, 16);
    Outline feed = gen_Rect(5, 0, 4, 0.3f);
    return {join({building, {dish, feed}}), {gen_Rect(-3, 0, 10, 8), dish}, {gen_Rect(0, 0, 16, 8)}};
}

Levels wall(float length, float width) { return {{gen_Rect(0, 0, length, width)}}; }

Levels wallCorner() {
    // An L of two 0.7-thick arms reaching 5 along x and y.
    Outline corner = {{5, 0.35f}, {0.35f, 0.35f}, {0.35f, 5}, {-0.35f, 5}, {-0.35f, -0.35f}, {5, -0.35f}};
    return {{corner}};
}

Levels gate() {
    return {{gen_Rect(0, 4.5f, 1, 1), gen_Rect(0, -4.5f, 1, 1), gen_Rect(1.2f, 2.2f, 2.4f, 0.2f),
             gen_Rect(1.2f, -2.2f, 2.4f, 0.2f)},
            {gen_Rect(0, 0, 1, 10)}};
}

Levels bridge() {
    Outlines deck = {gen_Rect(0, 0, 32, 7), gen_Rect(0, 3.3f, 32, 0.3f), gen_Rect(0, -3.3f, 32, 0.3f)};
    for (float x : {-8.0f, 0.0f, 8.0f}) deck.push_back(gen_Rect(x, 0, 1.5f, 8));
    return {deck, {deck[0]}};
}

Levels latticeTower(float size) {
    Outline outer = gen_Ngon(0, 0, size, size, 3);
    Outline inner = gen_Ngon(0, 0, size * 0.4f, size * 0.4f, 3, 1.0472f);
    return {{outer, inner}, {outer}};
}

// A model with one level.
Levels single(Outlines shape) { return {shape}; }

Levels tree(float r, int points, uint32_t seed, bool pine) {
    // Pines get a star crown with inner radius 0.62 r; other trees a blob from the seed, so each
    // recipe's shape is fixed.
    Outline crown = pine ? gen_Star(0, 0, r, r * 0.62f, points) : gen_Blob(0, 0, r, points, 0.2f, seed);
    Outline trunk = gen_Ngon(0, 0, r * 0.12f, r * 0.12f, 6);
    return {{crown, trunk}, {crown}, {gen_Ngon(0, 0, r, r, 6)}};
}

// Every graphic of the pack's item types.
std::vector<Recipe> recipes() {
    const std::vector<TextureRef> green = {{"CAMOGRN", 128, 128}, {"TRACKS", 64, 32}};  // the file is 64 x 64; TRACKS has none
    const std::vector<TextureRef> tan = {{"CAMOTAN", 64, 64}};
    const std::vector<TextureRef> paint = {{"PAINT", 64, 64}};
    const std::vector<TextureRef> brick = {{"BRICK", 64, 64}, {"ROOFTILE.PCX", 64, 64}};
    const std::vector<TextureRef> concrete = {{"CONCRETE", 128, 128}};
    const std::vector<TextureRef> wood = {{"WOOD", 32, 32}};
    const std::vector<TextureRef> metal = {{"METAL", 32, 32}, {"", 16, 16}};  // an empty header becomes "blank:16x16"
    const std::vector<TextureRef> leaves = {{"LEAVES", 64, 64}};
    const std::vector<TextureRef> none;
    // The lambda copies the outlines into a closure that returns a one-level model each time it is
    // called.
    auto obj = [](std::initializer_list<Outline> outlines) { return [o = Outlines(outlines)] { return single(o); }; };
    // Returns a closure, so crate(0.9f) and crate(1.2f) are separate recipes.
    auto crate = [](float size) { return [size] { return single(crossedSquare(0, 0, size)); }; };
    return {
        // Vehicles.
        {"m1tank", [] { return tank(7.9f, 3.7f, 1.8f, 4.8f, -0.5f); }, green},
        {"t72tank", [] { return tank(6.9f, 3.6f, 1.7f, 4.6f, -0.2f); }, tan},
        {"bradley", [] { return tank(6.6f, 3.3f, 1.1f, 2.5f, 0.3f); }, green},
        {"bmp2", [] { return tank(6.7f, 3.2f, 1.0f, 2.8f, 0.6f); }, tan},
        {"zsu234", [] { return tank(6.5f, 3.1f, 1.3f, 2.2f, 0.0f); }, tan},
        {"humvee", [] { return wheeled(4.6f, 2.2f, 1.8f, false); }, green},
        {"m939trk", [] { return wheeled(7.8f, 2.5f, 2.4f, false); }, green},
        {"ural", [] { return wheeled(7.4f, 2.5f, 2.4f, false); }, tan},
        {"btr80", [] { return wheeled(7.6f, 2.9f, 1.0f, true); }, tan},
        {"uaz", [] { return wheeled(4.0f, 1.8f, 1.6f, false); }, tan},
        {"uh60", [] { return helicopter(19.8f, 8.2f); }, green},
        {"mi24", [] { return helicopter(17.5f, 8.6f); }, tan},
        {"sedan", [] { return car(4.7f, 1.8f); }, paint},
        {"pickup", [] { return wheeled(5.3f, 1.9f, 2.2f, false); }, paint},
        {"bus", [] { return single({gen_Rect(0, 0, 11.5f, 2.5f), gen_Rect(5.3f, 0, 0.6f, 2.2f)}); }, paint},
        {"ptboat", [] { return boat(15.0f, 4.0f); }, paint},
        {"locomot", [] { return rail(18.0f, 3.0f); }, metal},
        {"freight", [] { return rail(14.0f, 2.9f); }, metal},
        // Buildings.
        {"housesm", [] { return house(9, 7, true); }, brick},
        {"houselg", [] { return house(14, 10, true); }, brick},
        {"barn", [] { return house(18, 11, false); }, wood},
        {"church", church, brick},
        {"factory", factory, concrete},
        {"warehse", [] { return house(26, 14, false); }, concrete},
        {"bunker", [] { return circular(5, 8, 3); }, concrete},
        {"gtower", [] { return tower(3.5f); }, wood},
        {"hangar", hangar, metal},
        {"radar", radar, concrete},
        {"cmdpost", [] { return house(10, 7, false); }, concrete},
        {"fueltank", [] { return circular(4, 16, 3.6f); }, metal},
        {"wall", [] { return wall(10, 0.7f); }, concrete},
        {"wallcorn", wallCorner, concrete},
        {"gate", gate, metal},
        {"bridge", bridge, concrete},
        {"pillbox", [] { return circular(3.5f, 6, 2.5f); }, concrete},
        {"wtower", [] {
             Levels levels = tower(5);
             // Added to the detailed level only.
             levels[0].push_back(gen_Ngon(0, 0, 3.2f, 3.2f, 12));  // the tank on its legs
             return levels;
         }, metal},
        {"commtwr", [] { return latticeTower(4); }, metal},
        {"barracks", [] { return house(24, 8, true); }, wood},
        // Objects.
        {"ammobox", crate(0.9f), wood},
        {"medkit", obj({gen_Rect(0, 0, 0.6f, 0.4f), gen_Rect(0, 0, 0.35f, 0.1f), gen_Rect(0, 0, 0.1f, 0.3f)}), none},
        {"riflepu", obj({gen_Rect(0, 0, 1.0f, 0.08f), gen_Rect(-0.4f, 0, 0.25f, 0.14f)}), metal},
        {"grenpu", obj({gen_Ngon(0.15f, 0, 0.07f, 0.07f, 8), gen_Ngon(-0.1f, 0.1f, 0.07f, 0.07f, 8),
                        gen_Ngon(-0.1f, -0.1f, 0.07f, 0.07f, 8)}), none},
        {"armorpu", obj({{{0.3f, 0.25f}, {-0.3f, 0.3f}, {-0.35f, 0}, {-0.3f, -0.3f}, {0.3f, -0.25f}}}), none},
        {"flagblu", obj({gen_Ngon(0, 0, 0.1f, 0.1f, 6), {{0, 0}, {-1.2f, 0.4f}, {0, 0.8f}}}), none},
        {"flagred", obj({gen_Ngon(0, 0, 0.1f, 0.1f, 6), {{0, 0}, {-1.2f, 0.4f}, {0, 0.8f}}}), none},
        {"briefcse", obj({gen_Rect(0, 0, 0.45f, 0.12f), gen_Rect(0.26f, 0, 0.06f, 0.12f)}), none},
        {"radio", obj({gen_Rect(0, 0, 0.4f, 0.3f), gen_Rect(0.1f, 0.35f, 0.04f, 0.5f)}), metal},
        {"computer", obj({gen_Rect(0, 0, 0.5f, 0.6f), gen_Rect(0.35f, 0, 0.08f, 0.5f)}), metal},
        {"docs", obj({gen_Rect(0, 0, 0.3f, 0.22f), gen_Rect(0.02f, 0.02f, 0.3f, 0.22f)}), none},
        {"demotgt", [] { return single(join({crossedSquare(0, 0, 2), {gen_Ngon(0, 0, 1.4f, 1.4f, 12)}})); }, concrete},
        {"flagball", obj({gen_Ngon(0, 0, 0.3f, 0.3f, 10)}), none},
        {"crate", crate(1.2f), wood},
        {"crates", [] { return single(join({crossedSquare(-0.65f, -0.65f, 1.2f), crossedSquare(0.65f, -0.65f, 1.2f),
                                            crossedSquare(0, 0.65f, 1.2f)})); }, wood},
        {"oildrum", [] { return circular(0.3f, 12, 0.25f); }, metal},
        {"expbarrl", [] { return circular(0.3f, 12, 0.1f); }, metal},
        {"table", obj({gen_Rect(0, 0, 1.6f, 0.8f)}), wood},
        {"chair", obj({gen_Rect(0, 0, 0.45f, 0.45f), gen_Rect(-0.25f, 0, 0.06f, 0.45f)}), wood},
        {"campfire", obj({gen_Star(0, 0, 0.7f, 0.3f, 6), gen_Ngon(0, 0, 0.9f, 0.9f, 10)}), none},
        {"tent", [] { return house(4, 3, false); }, none},
        {"genrator", obj({gen_Rect(0, 0, 1.6f, 0.9f), gen_Ngon(0.4f, 0, 0.3f, 0.3f, 8)}), metal},
        {"mine", obj({gen_Ngon(0, 0, 0.15f, 0.15f, 8)}), metal},
        {"atmine", obj({gen_Ngon(0, 0, 0.3f, 0.3f, 10), gen_Ngon(0, 0, 0.1f, 0.1f, 6)}), metal},
        {"claymore", obj({{{0.1f, 0.12f}, {0.05f, 0}, {0.1f, -0.12f}, {0, -0.12f}, {-0.04f, 0}, {0, 0.12f}}}), none},
        {"satchel", obj({gen_Rect(0, 0, 0.35f, 0.25f)}), none},
        {"tripflar", obj({gen_Ngon(0, 0, 0.05f, 0.05f, 6), gen_Rect(0, 1.0f, 0.02f, 2.0f)}), none},
        {"smokepot", obj({gen_Ngon(0, 0, 0.12f, 0.12f, 8)}), none},
        {"timebomb", obj({gen_Rect(0, 0, 0.3f, 0.2f), gen_Ngon(0, 0, 0.06f, 0.06f, 6)}), none},
        {"boobytrp", obj({gen_Ngon(0, 0, 0.2f, 0.2f, 3)}), none},
        {"demochrg", obj({gen_Rect(0, 0, 0.5f, 0.3f), gen_Rect(0, 0, 0.5f, 0.05f)}), none},
        {"srchlite", obj({gen_Ngon(0, 0, 0.6f, 0.6f, 10), {{0.5f, 0.2f}, {6, 1.8f}, {6, -1.8f}, {0.5f, -0.2f}}}), metal},
        {"camera", obj({gen_Rect(0, 0, 0.4f, 0.2f), {{0.2f, 0.05f}, {2.5f, 1.0f}, {2.5f, -1.0f}, {0.2f, -0.05f}}}), metal},
        {"mountmg", obj({gen_Star(0, 0, 0.7f, 0.15f, 3), gen_Rect(0.7f, 0, 1.3f, 0.1f)}), metal},
        {"mortar", obj({gen_Ngon(0, 0, 0.5f, 0.5f, 10), gen_Rect(0.4f, 0, 1.0f, 0.15f)}), metal},
        {"aagun", [] { return Levels{{gen_Rect(0, 0, 2.5f, 2.5f), gen_Rect(1.8f, 0.3f, 2.5f, 0.12f),
                                      gen_Rect(1.8f, -0.3f, 2.5f, 0.12f)},
                                     {gen_Rect(0, 0, 2.5f, 2.5f)}}; }, metal},
        // Decorations.
        {"pine1", [] { return tree(3.0f, 8, 1, true); }, leaves},
        {"pine2", [] { return tree(3.4f, 9, 2, true); }, leaves},
        {"pine3", [] { return tree(2.6f, 7, 3, true); }, leaves},
        {"pine4", [] { return tree(3.8f, 10, 4, true); }, leaves},
        {"oak1", [] { return tree(4.5f, 14, 5, false); }, leaves},
        {"oak2", [] { return tree(5.0f, 15, 6, false); }, leaves},
        {"oak3", [] { return tree(4.0f, 13, 7, false); }, leaves},
        {"oak4", [] { return tree(5.5f, 16, 8, false); }, leaves},
        {"bush1", obj({gen_Blob(0, 0, 1.2f, 9, 0.3f, 11)}), leaves},
        {"bush2", obj({gen_Blob(0, 0, 0.9f, 8, 0.3f, 12)}), leaves},
        {"bush3", obj({gen_Blob(0, 0, 1.5f, 10, 0.3f, 13)}), leaves},
        {"rock1", obj({gen_Blob(0, 0, 1.0f, 7, 0.35f, 21)}), none},
        {"rock2", obj({gen_Blob(0, 0, 1.3f, 8, 0.35f, 22)}), none},
        {"rock3", obj({gen_Blob(0, 0, 0.7f, 6, 0.35f, 23)}), none},
        {"rock4", obj({gen_Blob(0, 0, 1.6f, 9, 0.35f, 24)}), none},
        {"palm", obj({gen_Star(0, 0, 4.0f, 0.8f, 6), gen_Ngon(0, 0, 0.3f, 0.3f, 6)}), leaves},
        {"stump", obj({gen_Ngon(0, 0, 0.4f, 0.4f, 8)}), none},
        {"log", obj({gen_Rect(0, 0, 4.0f, 0.5f)}), none},
        {"grass", obj({gen_Star(0, 0, 0.6f, 0.2f, 7)}), none},
        {"fencewd", obj({gen_Rect(0, 0, 6.0f, 0.12f), gen_Rect(-3, 0, 0.2f, 0.2f), gen_Rect(0, 0, 0.2f, 0.2f),
                         gen_Rect(3, 0, 0.2f, 0.2f)}), wood},
        {"barbwire", obj({{{-3, 0}, {-2, 0.4f}, {-1, 0}, {0, 0.4f}, {1, 0}, {2, 0.4f}, {3, 0}, {3, -0.1f}, {-3, -0.1f}}}), none},
        {"sandbag", obj({gen_Ngon(-1.6f, 0, 0.6f, 0.4f, 8), gen_Ngon(-0.5f, 0, 0.6f, 0.4f, 8),
                         gen_Ngon(0.6f, 0, 0.6f, 0.4f, 8), gen_Ngon(1.7f, 0, 0.6f, 0.4f, 8)}), none},
        {"tanktrap", obj({gen_Rect(0, 0, 2.0f, 0.25f), gen_Rect(0, 0, 0.25f, 2.0f)}), metal},
        {"telpole", obj({gen_Ngon(0, 0, 0.15f, 0.15f, 6), gen_Rect(0, 0, 0.15f, 1.6f)}), wood},
        {"lamp", obj({gen_Ngon(0, 0, 0.12f, 0.12f, 6), gen_Rect(0.6f, 0, 1.2f, 0.06f)}), metal},
        {"signpost", obj({gen_Ngon(0, 0, 0.08f, 0.08f, 6), gen_Rect(0, 0.5f, 0.06f, 1.0f)}), wood},
        {"crater", obj({gen_Blob(0, 0, 2.5f, 12, 0.25f, 31), gen_Blob(0, 0, 1.2f, 9, 0.25f, 32)}), none},
        {"carwreck", [] { return car(4.5f, 1.8f); }, metal},
        {"haybale", obj({gen_Ngon(0, 0, 0.75f, 0.75f, 12)}), none},
        {"well", obj({gen_Ngon(0, 0, 0.9f, 0.9f, 12), gen_Ngon(0, 0, 0.6f, 0.6f, 12)}), none},
        {"corpse1", obj({gen_Rect(0, 0, 1.4f, 0.45f), gen_Ngon(0.85f, 0, 0.14f, 0.14f, 8)}), none},
        {"grave", obj({gen_Rect(0, 0, 2.0f, 0.9f), gen_Rect(-0.8f, 0, 0.1f, 0.6f)}), none},
    };
}

// Texture files of the pack: name, size, format. CAMOGRN is smaller than the
// models expect; TRACKS has no file.
struct TextureFile {
    const char* file;
    int size;
    // The pattern's first colour, also the noise seed for the picture.
    uint32_t base;   // 0xRRGGBB
    uint32_t other;  // the pattern's second colour
};
// The PCX files are 8-bit and the TGA files 24-bit, chosen by extension in textureBytes.
const TextureFile kTextureFiles[] = {
    {"camogrn.tga", 64, 0x4B5A32, 0x2E3A22}, {"camotan.pcx", 64, 0xA08C64, 0x6E5E40},
    {"paint.tga", 64, 0x8C2A24, 0xB0403A},   {"brick.tga", 64, 0x8E4A36, 0xB8B0A0},
    {"rooftile.pcx", 64, 0x6E3A2C, 0x4E2A20}, {"concrete.tga", 128, 0x8C8C88, 0x74746E},
    {"wood.tga", 32, 0x8A6440, 0x6A4A2E},    {"metal.pcx", 32, 0x70767C, 0x50565C},
    {"leaves.tga", 64, 0x3C6A2C, 0x28501E},
};

GenImage texturePicture(const TextureFile& t) {
    GenImage image(t.size, t.size);
    for (int y = 0; y < t.size; ++y)
        for (int x = 0; x < t.size; ++x) {
            // Four-octave noise, seeded by the base colour so each file gets its own pattern.
            float n = gen_Fbm(static_cast<float>(x), static_cast<float>(y), static_cast<float>(t.size), 4, 3, 0.5f,
                              t.base);
            // Above 0.52 the pixel takes the second colour, otherwise the base.
            uint32_t c = n > 0.52f ? t.other : t.base;
            // A per-pixel offset of -8..8 added to all three channels.
            int shade = static_cast<int>(gen_Hash(x, y, t.base) % 17) - 8;
            image.at(x, y) = gen_Rgb(static_cast<int>((c >> 16) & 0xFF) + shade,
                                     static_cast<int>((c >> 8) & 0xFF) + shade, static_cast<int>(c & 0xFF) + shade);
        }
    return image;
}

std::string textureBytes(const TextureFile& t) {
    GenImage image = texturePicture(t);
    // TGA files take the 24-bit picture as it is.
    if (std::string(t.file).ends_with(".tga")) return gen_Tga24(image);
    // 8-bit: 64 shades between the two colours.
    std::array<uint8_t, 768> palette{};
    // Index of each pixel is its green byte; pixels with equal green share one entry, and the last
    // pixel written sets its colour.
    std::vector<uint8_t> pixels(image.pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t p = image.pixels[i];
        pixels[i] = static_cast<uint8_t>((p >> 8) & 0xFF);  // indexed by the green byte
        // Palette entries that no pixel uses stay black.
        palette[3 * pixels[i] + 0] = static_cast<uint8_t>(p >> 16);
        palette[3 * pixels[i] + 1] = static_cast<uint8_t>(p >> 8);
        palette[3 * pixels[i] + 2] = static_cast<uint8_t>(p);
    }
    return gen_Pcx8(pixels, palette, image.width, image.height);
}

// One level: every outline a fan of triangles from its first corner, with the
// inner edges hidden, so the map draws the outline itself.
ModelLevelSpec levelOf(const Outlines& outlines, size_t textures) {
    ModelLevelSpec level;
    ModelObject object;
    // Largest distance of any corner from the origin, in the same 1/256 units as the vertices.
    float radius = 0.0f;
    uint32_t material = 0;
    for (const Outline& outline : outlines) {
        // Index of this outline's first vertex, the hub of its fan.
        uint32_t first = static_cast<uint32_t>(level.vertices.size());
        for (const GenXY& p : outline) {
            // Coordinates times 256 into int16, so only values within about 128 units of the
            // origin fit; 1.5 becomes 384.
            level.vertices.push_back({static_cast<int16_t>(std::lround(p.x * 256.0f)),
                                      static_cast<int16_t>(std::lround(p.y * 256.0f)), 0, 0});
            radius = std::max(radius, std::hypot(p.x, p.y) * 256.0f);
        }
        const uint32_t n = static_cast<uint32_t>(outline.size());
        // n corners give n-2 triangles (first, first+i, first+i+1); an outline of fewer than 3
        // corners gives none.
        for (uint32_t i = 1; i + 1 < n; ++i) {
            ModelFace face;
            face.vertex = {first, first + i, first + i + 1};
            // For a square (n = 4): the first triangle gets 0x8, the second 0x2; a lone triangle
            // gets neither, so only outer edges stay visible.
            if (i != 1) face.flags |= 0x2;      // edge 0 lies inside the outline
            if (i + 2 != n) face.flags |= 0x8;  // so does edge 2
            // Outlines cycle through the textures: with two textures, outlines 0, 1, 2 take
            // materials 0, 1, 0; with none, all take 0.
            face.material = textures ? material % textures : 0;
            level.faces.push_back(face);
        }
        // Advances per outline, not per triangle, so one outline shares a material.
        ++material;
    }
    // One object covering every vertex and face of the level.
    object.vertices = {0, static_cast<uint32_t>(level.vertices.size())};
    object.faces = {0, static_cast<uint32_t>(level.faces.size())};
    level.objects = {object};
    // At least one material, untextured when the recipe has no textures.
    for (size_t t = 0; t < std::max<size_t>(textures, 1); ++t) {
        ModelMaterial m;
        if (textures) {
            m.flags = kMaterialTexture;
            // 1-based, matching the texture numbers given in gen_AddModels.
            m.texture_number = static_cast<uint8_t>(t + 1);
        }
        m.value = 100;
        m.factor = 2;
        m.kind = 1;
        level.materials.push_back(m);
    }
    // Radius again times 256: a corner at (3,4) gives 1280, then 327680.
    level.size = static_cast<uint32_t>(radius) * 256u;
    return level;
}

}  // namespace

// Builds every model before the textures, and appends the texture files whatever the models name.
void gen_AddModels(const std::string& items_def, std::vector<GenPackFile>& files) {
    // The graphics that the editor loads: those of every type but people.
    std::set<std::string> wanted;
    std::istringstream in(items_def);
    std::string graphic;
    bool person = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string keyword, value;
        words >> keyword >> value;
        // Each block starts afresh, so a person type before it doesn't carry over.
        if (keyword == "begin") person = false, graphic.clear();
        if (keyword == "type") person = value == "person";
        if (keyword == "graphic") graphic = value;
        // Recorded at the block's end, once its type is known; a std::set drops duplicates and
        // keeps names sorted, so each model is written once, in a fixed order.
        if (keyword == "end" && !graphic.empty() && !person) wanted.insert(graphic);
    }
    std::map<std::string, const Recipe*> by_name;
    const std::vector<Recipe> all = recipes();
    // Pointers into all, which lives until the function returns; a repeated name would keep the
    // later recipe.
    for (const Recipe& r : all) by_name[r.graphic] = &r;
    // Every name is checked before any model is built, so a missing recipe fails the run with
    // nothing added to files.
    for (const std::string& name : wanted)
        if (!by_name.count(name)) gen_Fail("items.def names the graphic " + name + ", which has no model recipe");

    for (const std::string& name : wanted) {
        const Recipe& recipe = *by_name[name];
        ModelSpec spec;
        spec.name = name;
        int16_t number = 1;
        for (const TextureRef& t : recipe.textures) {
            ModelTexture texture;
            texture.name = t.name;
            // Numbered from 1 in list order, the numbers levelOf gives its materials.
            texture.number = number++;
            texture.width = t.width;
            texture.height = t.height;
            spec.textures.push_back(texture);
        }
        // Levels keep the recipe's order, most detailed first.
        for (const Outlines& outlines : recipe.levels())
            if (!outlines.empty()) spec.levels.push_back(levelOf(outlines, recipe.textures.size()));
        std::vector<uint8_t> bytes;
        // Any level that model_Encode rejects fails the run.
        if (!model_Encode(spec, bytes)) gen_Fail("model " + name + " does not fit the model format");
        files.push_back({name + ".3di", std::string(bytes.begin(), bytes.end()), false});
    }
    // Textures are generated here, not read from recipes, so a header with no file here (TRACKS)
    // gets none.
    for (const TextureFile& t : kTextureFiles) files.push_back({t.file, textureBytes(t), false});
}
