#pragma once
#include <string>
#include <string_view>

// Files of the data-pack generator. Every failure ends the run: the build must
// not go on with half a pack.

// Prints "missed-datagen: what" and exits with status 1.
[[noreturn]] void gen_Fail(const std::string& what);

std::string gen_ReadFile(const std::string& path);
// Writes the whole file, creating missing parent folders.
void gen_WriteFile(const std::string& path, std::string_view bytes);
// The game's text files end every line with CR LF; sources in the repository
// may use LF. Lone LFs become CR LF, existing CR LF pairs stay.
std::string gen_CrLf(std::string_view text);
