#pragma once
#include <cstdint>

// Keys of this project's data sets. Other data sets bring their own values
// through --pff-seed and --items-key; these are only the defaults.
inline constexpr uint32_t kDefaultPffSeed = 0x3D9A7C15u;   // archive entry scrambling
inline constexpr uint32_t kDefaultItemsKey = 0x6B4F2E91u;  // scrambled items.def

struct DataKeys {
    uint32_t pff_seed = kDefaultPffSeed;
    uint32_t items_key = kDefaultItemsKey;
};

// The keys in force for this process; the command line may override them.
extern DataKeys g_data_keys;
void datakeys_Reset();
