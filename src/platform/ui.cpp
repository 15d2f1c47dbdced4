/*
 * Keeps the installed binding in a file-local pointer and forwards message boxes and file dialogs
 * to it. When no binding is installed it answers in the binding's place: a box gets its default
 * button and a file dialog counts as cancelled. ui_ParseFilter turns a system filter string into
 * description and pattern pairs that the dialogs take.
 */
#include "platform/ui.h"

namespace {
struct UiState {
    Platform* platform = nullptr;
};
UiState g_ui;
}  // namespace

void ui_SetPlatform(Platform* platform) { g_ui.platform = platform; }
Platform* ui_GetPlatform() { return g_ui.platform; }

MbResult ui_DefaultAnswer(MbButtons buttons) {
    // YesNo and YesNoCancel answer Yes; Ok and OkCancel answer Ok.
    return buttons == MbButtons::YesNo || buttons == MbButtons::YesNoCancel ? MbResult::Yes : MbResult::Ok;
}

MbResult ui_MessageBox(const std::string& text, const std::string& caption, MbButtons buttons, MbIcon icon,
                       bool owner_is_main) {
    if (!g_ui.platform) return ui_DefaultAnswer(buttons);
    return g_ui.platform->messageBox(text, caption, buttons, icon, owner_is_main);
}

std::vector<FileFilter> ui_ParseFilter(std::string_view filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        // Each separator ends a part, even an empty one, so "A||" gives parts "A" and "". A final
        // separator pushes nothing more, because the empty remainder is skipped below.
        if (c == '|' || c == '\0') {
            parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    std::vector<FileFilter> out;
    // Pairs are taken only while both members exist, so an odd last description is dropped. For
    // example, "Missions|*.mis|All" yields one filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        // A NUL-separated list such as "A\0B\0\0\0" splits into A, B, "", "", and the empty pair
        // stops the scan.
        if (parts[i].empty() && parts[i + 1].empty()) break;  // the closing empty pair
        out.push_back({parts[i], parts[i + 1]});
    }
    return out;
}

std::optional<std::string> ui_OpenFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                             const std::string& title) {
    if (!g_ui.platform) return std::nullopt;
    return g_ui.platform->openFileDialog(filter, default_ext, title);
}

std::optional<std::string> ui_SaveFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                             const std::string& title) {
    if (!g_ui.platform) return std::nullopt;
    return g_ui.platform->saveFileDialog(filter, default_ext, title);
}
