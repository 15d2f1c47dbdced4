#pragma once
#include <string>
#include <vector>

// The files of one archive, in the order they are stored.
struct GenPackFile {
    std::string name;
    std::string bytes;
    // Stored with the archive's byte scrambling. Only files the editor loads
    // whole (the text tables) may be: entries read piece by piece (pictures,
    // definitions read line by line) arrive as stored.
    bool scramble = false;
};

// Writes the archive with the project's archive seed.
void gen_WritePack(const std::string& path, const std::vector<GenPackFile>& files);
// The scrambled form of plain item definitions: the marker bytes, then the
// bytes scrambled with the project's item-definition key.
std::string gen_ScrambleItems(const std::string& plain);
