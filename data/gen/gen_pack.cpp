/*
 * Turns the generator's file list into a pff archive and scrambles item definitions. gen_WritePack
 * copies each file into a writer entry in list order, writes with the archive seed, and stops the
 * run with a message on any failure.
 */
#include "gen_pack.h"

#include "foundation/datakeys.h"
#include "foundation/pff_write.h"
#include "foundation/textread.h"
#include "gen_io.h"

void gen_WritePack(const std::string& path, const std::vector<GenPackFile>& files) {
    std::vector<PffWriteEntry> entries;
    for (const GenPackFile& file : files) entries.push_back({file.name, file.bytes, file.scramble});
    PffWriteResult result = pff_Write(path, entries, g_data_keys.pff_seed);
    if (result.status == PffWriteStatus::Ok) return;
    std::string what = pff_WriteStatusText(result.status);
    // For name errors result.entry indexes the offending entry, so the message can quote its name.
    if (result.status == PffWriteStatus::BadName || result.status == PffWriteStatus::DuplicateName)
        what = "entry name '" + entries[result.entry].name + "' " + what;
    gen_Fail(path + ": " + what);
}

std::string gen_ScrambleItems(const std::string& plain) {
    std::string out(kScrambleMarker, sizeof kScrambleMarker);
    out += plain;
    text_Scramble(reinterpret_cast<uint8_t*>(out.data() + sizeof kScrambleMarker), plain.size(),
                  g_data_keys.items_key);
    return out;
}
