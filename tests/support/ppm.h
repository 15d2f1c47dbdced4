#pragma once
#include <string>

// The pixel bytes (r, g, b) of a binary PPM written by missed-cli; `header`
// receives the three header lines.
inline std::string ppm_Body(const std::string& bytes, std::string& header) {
    size_t pos = 0;
    for (int newlines = 0; newlines < 3 && pos < bytes.size(); ++pos)
        if (bytes[pos] == '\n') ++newlines;
    header = bytes.substr(0, pos);
    return bytes.substr(pos);
}
