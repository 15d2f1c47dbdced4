#pragma once
#include <cstdint>

// Item type definitions ("items.def"): one record per type, in file order.
struct Model;
struct TextTable;

enum ItemTypeAttrib : uint32_t {
    kItemGood = 0x1,
    kItemEvil = 0x2,
    kItemAidata = 0x4,
    kItemFo = 0x8,
    kItemMovecb = 0x10,
    kItemPowerup = 0x20,
    kItemFlesh = 0x40,
    kItemNoAK = 0x80,
    kItemDV1 = 0x100,
    kItemSnap = 0x200,
    kItemPfoil = 0x400,
    kItemTrain = 0x800,
    kItemSearchDestroy = 0x1000,
    kItemDV2 = 0x2000,
};

enum ItemCategory : uint32_t {
    kCategoryNone = 0,
    kCategoryVehicle = 1,
    kCategoryDecoration = 2,
    kCategoryPerson = 3,
    kCategoryMarker = 4,
    kCategoryBuilding = 5,
    kCategoryObject = 6,
    kCategoryEffect = 8,
};

struct ItemDef {
    char name[64];
    int32_t id;
    uint32_t attributes;
    uint32_t category;
    char graphic[16];
    char husk[16];
    char chr_file[16];
    char anim_def[16];
    Model* model;
    char ai_function[12];
    char move_function[12];
    int32_t hp;
    int32_t hp2;
    int32_t scale;          // 16.16
    int32_t phrase_set;
    int32_t face_set;
    int32_t acceleration;   // x 1024
    int32_t turn_rate;      // 1/1024 turn
    int32_t axle_dist;      // 16.16
    char ambient_names[4][12];
    int32_t ambient_values[4];
    int32_t interrupt_sound_id;
    int32_t extra;
    int32_t af3type;
    int32_t random_size;
};

// The loaded table. Empty (null, 0) until items_Load fills it.
struct ItemTable {
    ItemDef* defs = nullptr;
    int32_t count = 0;
};
extern ItemTable g_items;

// Frees the table (back to empty).
void items_Reset();
int32_t items_Load(const char* name, uint32_t key);
void items_LoadNames(const TextTable* names);
int32_t items_FindByName(const char* name);
int32_t items_FindIndexById(int32_t id);
ItemDef* items_FindById(int32_t id);
// The definition at index, or null when the table has no such record (an
// empty table has no definition 0).
const ItemDef* items_At(int32_t index);
