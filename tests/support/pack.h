#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "foundation/datakeys.h"
#include "foundation/errorlog.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/models.h"
#include "gamedata/terrain_pictures.h"
#include "gamedata/startup.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_def.h"
#include "mission/doc.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"
#include "support/scratch.h"

// The sample game data pack as the editor meets it: its files are the working
// directory's and the editor's start-up has run (arenas, both archives, the
// three text tables, both pages cleared, item definitions and sunsets with
// their display names), with a headless platform that records every message
// box. Everything is released again at the end of the scope.
//
// The working directory is a scratch folder that links to every file of the
// pack, so what the editor writes there ("modelbin.txt", saved files) never
// lands in the pack itself.
class PackSession {
public:
    PackSession() {
        resetAll();
        for (const auto& entry : std::filesystem::directory_iterator(MISSED_DATA_DIR))
            std::filesystem::create_symlink(entry.path(), std::filesystem::path(folder_.path()) / entry.path().filename());
        cwd_ = std::make_unique<WorkingDirectory>(folder_.path());
        ui_SetPlatform(&platform);
        started = gamedata_StartUp();
        text = TextTool_Table();
        strings = gamedata_MissionStrings();
        names = gamedata_ItemTexts();
    }
    ~PackSession() {
        ui_SetPlatform(nullptr);
        resetAll();
        cwd_.reset();
    }
    PackSession(const PackSession&) = delete;
    PackSession& operator=(const PackSession&) = delete;

    const std::string& folder() const { return folder_.path(); }

    HeadlessPlatform platform;           // boxes shown during and after start-up
    int32_t started = 0;                 // gamedata_StartUp's result
    const TextTable* text = nullptr;     // text.bin, the TextTool
    const TextTable* strings = nullptr;  // kzqtwpn.bin: waypoint and people names, win and lose conditions
    const TextTable* names = nullptr;    // vo3items.bin: item and sunset display names

private:
    static void resetAll() {
        gamedata_Reset();
        models_Reset();
        terrain_Reset();
        items_Reset();
        sunsets_Reset();
        trn_Reset();
        docs_Reset();
        doc_SetCurrentPageIndex(0);
        log_Reset();
        text_Reset();
        datakeys_Reset();
        file_Reset();
        mem_Reset();
    }
    ScratchDir folder_;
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
