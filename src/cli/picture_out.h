#pragma once
#include <cstdint>
#include <string>

// Writes 0x00RRGGBB pixels (rows top to bottom) as PNG or binary PPM (P6),
// chosen by the extension of path (".png", else ".ppm"/".pnm"). False with a
// reason in error when the extension is unknown or the file cannot be written.
bool cli_WritePicture(const std::string& path, const uint32_t* pixels, int width, int height, std::string& error);
