#include "platform/headless/headless.h"

#include <cstdio>

MbResult HeadlessPlatform::messageBox(const std::string& text, const std::string& caption, MbButtons buttons,
                                      MbIcon icon, bool owner_is_main) {
    MbResult answer = ui_DefaultAnswer(buttons);
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    shown.push_back({text, caption, buttons, icon, owner_is_main, answer});
    if (echo_to_stderr) {
        if (caption.empty())
            std::fprintf(stderr, "%s\n", text.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    return answer;
}

std::optional<std::string> HeadlessPlatform::saveFileDialog(const std::vector<FileFilter>& filter,
                                                            const std::string& default_ext,
                                                            const std::string& title) {
    std::optional<std::string> answer;
    if (!file_answers.empty()) {
        answer = file_answers.front();
        file_answers.pop_front();
    }
    file_dialogs.push_back({filter, default_ext, title, answer});
    return answer;
}
