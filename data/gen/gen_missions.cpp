#include "gen_missions.h"

#include <filesystem>
#include <memory>

#include "gamedata/startup.h"
#include "gen_io.h"
#include "mission/metafile.h"
#include "platform/headless/headless.h"
#include "platform/ui.h"

namespace {

// The writer stamps the time of saving into its first line; the pack carries a
// fixed stamp instead, so that two builds give the same bytes.
constexpr const char* kFixedHeader = "// mission metafile, saved on 7/14/2001, 9: 5";

// Wind zones: the reader takes them, the writer leaves them out, so the
// mission that shows every block kind carries them after the written blocks.
constexpr const char* kKestrelWind =
    "begin wind 1\n"
    "  name \"Glen draught\"\n"
    "  start 0\n"
    "  stop 600\n"
    "  heading 225\n"
    "  speed 12\n"
    "end wind\n"
    "\n"
    "begin wind 2\n"
    "  name \"Squall over the loch\"\n"
    "  start 600\n"
    "  stop 900\n"
    "  heading 270\n"
    "  speed 35\n"
    "end wind\n"
    "\n"
    "begin wind 3\n"
    "  name \"Evening calm\"\n"
    "  start 900\n"
    "  stop 1800\n"
    "  heading 180\n"
    "  speed 4\n"
    "end wind\n"
    "\n";

void save(MissionDoc& doc, const std::string& path, const char* appended) {
    if (!metafile_Save(doc, path.c_str())) gen_Fail("cannot write " + path);
    std::string text = gen_ReadFile(path);
    size_t end = text.find("\r\n");
    if (end == std::string::npos || text.rfind("// mission metafile, saved on ", 0) != 0)
        gen_Fail(path + ": the metafile does not start with the writer's header line");
    text = kFixedHeader + text.substr(end) + gen_CrLf(appended);
    gen_WriteFile(path, text);
}

}  // namespace

void gen_WriteMissions(const std::string& pack_dir, const Terrain& glen, const Terrain& vale) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(pack_dir);
    HeadlessPlatform platform;
    ui_SetPlatform(&platform);
    if (!gamedata_StartUp() || !platform.shown.empty())
        gen_Fail("the editor's start-up on the pack " +
                 (platform.shown.empty() ? std::string("failed") : "showed \"" + platform.shown.front().text + "\""));

    std::filesystem::create_directories("missions");
    auto doc = std::make_unique<MissionDoc>();
    doc_Clear(*doc);
    gen_BuildKestrel(*doc, glen);
    save(*doc, "missions/kestrel.mis", kKestrelWind);
    doc_Clear(*doc);
    gen_BuildStress(*doc, vale);
    save(*doc, "missions/stress.mis", "");

    ui_SetPlatform(nullptr);
    gamedata_Reset();
    std::filesystem::current_path(previous);
}
