#pragma once
#include <string>

// The main window's title for a page's file path ("DUDAZ_TITLE" for a page
// without a path, else "DUDAZ_TITLE_PLUS_FNAME" with the path).
std::string title_Text(const std::string& file_path);
