/*
 * Writes the model log file and checks each model's external textures against picture files on
 * disk. model_CheckExternalTextures takes the texture headers in the model's table range that
 * carry no pixel data and are not marked internal. Each one is looked up as a TGA or PCX file and
 * read, and its size is compared with the header's; a failure or mismatch is only logged. A header
 * with neither name instead gets a generated blank name written back into it.
 */
#include <cctype>
#include <cstdio>
#include <ctime>
#include <string>

#include "foundation/file.h"
#include "foundation/safeformat.h"
#include "gamedata/image.h"
#include "gamedata/model_io.h"

namespace {

constexpr const char* kLogName = "modelbin.txt";

std::string rule() { return std::string(64, '-') + "\n"; }

std::string banner() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return rule() +
           fmt_Format("MODELBIN.TXT - LOG FILE - %i/%i/%i, %i:%02i:%02i\n",
                      {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec}) +
           rule();
}

// Where the pixels of an external texture come from.
struct TextureFile {
    std::string path;
    bool pcx = false;
};

// The file named by the texture's name in capitals: its own ".PCX" or ".TGA"
// ends it; otherwise NAME.TGA, then NAME.PCX, whichever exists. False when
// neither exists.
bool findTextureFile(std::string name, TextureFile& out) {
    // Uppercased so the extension search matches any case. For example, "wood.pcx" becomes
    // "WOOD.PCX" and is taken as PCX without checking that the file exists.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* extension : {".PCX", ".TGA"}) {
        if (const size_t at = name.find(extension); at != std::string::npos) {
            out = {name.substr(0, at) + extension, extension[1] == 'P'};
            return true;
        }
    }
    // With no extension in the name, TGA is preferred. For "WOOD", WOOD.TGA is used if present,
    // else WOOD.PCX.
    for (const char* extension : {".TGA", ".PCX"}) {
        if (file_Exists((name + extension).c_str())) {
            out = {name + extension, extension[1] == 'P'};
            return true;
        }
    }
    return false;
}

void checkExternalTexture(TextureHeader& header) {
    ModelTexture texture = model_GetTexture(header.bytes);
    model_Log(fmt_Format("Loading External Texture %-10s\n", {texture.name.c_str()}));
    const std::string& name = texture.name.empty() ? texture.alt_name : texture.name;
    if (name.empty()) {
        // Example: a 64 by 32 texture with no names is renamed "blank:64x32". The cut to 15
        // characters keeps it within the 16-byte name field.
        texture.name = fmt_Format("blank:%ldx%ld", {long{texture.width}, long{texture.height}}).substr(0, 15);
        model_PutTexture(header.bytes, texture);
        return;
    }
    TextureFile file;
    ImageDesc image;
    image_Clear(image);
    const int result = !findTextureFile(name, file) ? kImageMissing
                       : file.pcx                    ? pcx_Read8(image, file.path.c_str())
                                                     : tga_Read(image, file.path.c_str());
    if (result != kImageOk) {
        model_Log(fmt_Format("Could not load External Texture %-10s\n", {texture.name.c_str()}));
    } else if (image.width != texture.width || image.height != texture.height) {
        model_Log("Error!  Mismatch in bitmap dimensions!\n");
        model_Log(fmt_Format("Error!  Texture:%-16s  Width:%3ld  Height:%3ld\n",
                             {texture.name.c_str(), long{texture.width}, long{texture.height}}));
        model_Log(fmt_Format("Error!  File:   %-16s  Width:%3ld  Height:%3ld\n",
                             {file.path.c_str(), long{image.width}, long{image.height}}));
    }
    image_Release(image);
}

}  // namespace

void model_Log(std::string_view text) {
    // The first call of a run truncates the file with "w+" and later calls append. log_started is
    // set only after the file opened, so after a failed first open the next call still creates the
    // file with its banner.
    std::FILE* log = std::fopen(kLogName, g_models.log_started ? "a" : "w+");
    if (!log) return;
    std::string lines = g_models.log_started ? std::string() : banner();
    g_models.log_started = true;
    lines += text;
    std::fwrite(lines.data(), 1, lines.size(), log);
    std::fclose(log);
}

void model_CheckExternalTextures(const Model& model) {
    for (int32_t t = model.first_texture; t < model.end_texture; ++t) {
        TextureHeader& header = g_models.textures[static_cast<size_t>(t)];
        const ModelTexture texture = model_GetTexture(header.bytes);
        if (texture.data == 0 && !(texture.flags & kTextureInternal)) checkExternalTexture(header);
    }
}
