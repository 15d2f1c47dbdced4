#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/texttable.h"
#include "support/scratch.h"

// The sample game data pack as the editor meets it at start-up: the pack
// folder is the working directory, "kzqt.pff" and "terrains.pff" are open and
// the three text tables are loaded through the file layer, the UI table
// registered. Everything is released again at the end of the scope.
class PackSession {
public:
    PackSession() {
        file_Reset();
        mem_Reset();
        mem_StartUp();
        datakeys_Reset();
        cwd_ = std::make_unique<WorkingDirectory>(MISSED_DATA_DIR);
        file_OpenArchives("kzqt.pff", "terrains.pff", nullptr);
        text = table_Load("text.bin");
        strings = table_Load("kzqtwpn.bin");
        names = table_Load("vo3items.bin");
        TextTool_Set(text);
    }
    ~PackSession() {
        TextTool_Set(nullptr);
        table_Free(text);
        table_Free(strings);
        table_Free(names);
        file_Reset();
        mem_Reset();
        cwd_.reset();
    }
    PackSession(const PackSession&) = delete;
    PackSession& operator=(const PackSession&) = delete;

    const TextTable* text = nullptr;     // text.bin
    const TextTable* strings = nullptr;  // kzqtwpn.bin: waypoint and people names, win and lose conditions
    const TextTable* names = nullptr;    // vo3items.bin: item and sunset display names

private:
    std::unique_ptr<WorkingDirectory> cwd_;
};

// A game file as the editor finds it (loose file first, then the archives),
// read whole through the file layer of a PackSession; empty when missing.
inline std::string pack_Load(const char* name) {
    void* block = file_LoadFileEx(name);
    if (!block) return {};
    std::string bytes(static_cast<const char*>(block), file_LastLoadSize());
    mem_FreeMem(block);
    return bytes;
}

// A file of the pack folder or of the repository's data sources, read whole.
inline std::string pack_ReadFile(const std::string& relative) {
    return scratch_ReadFile(std::string(MISSED_DATA_DIR) + "/" + relative);
}
inline std::string pack_ReadSource(const std::string& relative) {
    return scratch_ReadFile(std::string(MISSED_SOURCE_DIR) + "/data/" + relative);
}
