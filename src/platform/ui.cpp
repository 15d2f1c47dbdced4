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
    return buttons == MbButtons::YesNo || buttons == MbButtons::YesNoCancel ? MbResult::Yes : MbResult::Ok;
}

MbResult ui_MessageBox(const std::string& text, const std::string& caption, MbButtons buttons, MbIcon icon,
                       bool owner_is_main) {
    if (!g_ui.platform) return ui_DefaultAnswer(buttons);
    return g_ui.platform->messageBox(text, caption, buttons, icon, owner_is_main);
}

std::optional<std::string> Platform::saveFileDialog(const std::vector<FileFilter>&, const std::string&,
                                                    const std::string&) {
    return std::nullopt;
}

std::optional<std::string> ui_SaveFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                             const std::string& title) {
    if (!g_ui.platform) return std::nullopt;
    return g_ui.platform->saveFileDialog(filter, default_ext, title);
}
