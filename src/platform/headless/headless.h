#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

// The platform without windows: message boxes and file dialogs are recorded
// and answered from queues that a test (or the command-line tool) fills.
class HeadlessPlatform : public Platform {
public:
    struct ShownBox {
        std::string text;
        std::string caption;
        MbButtons buttons;
        MbIcon icon;
        bool owner_is_main;
        MbResult answer;
    };

    std::deque<MbResult> answers;   // consumed in order; empty = default button
    std::vector<ShownBox> shown;    // everything shown, oldest first
    bool echo_to_stderr = false;    // the command-line tool prints each box

    struct ShownFileDialog {
        std::vector<FileFilter> filter;
        std::string default_ext;
        std::string title;
        std::optional<std::string> answer;
    };

    std::deque<std::optional<std::string>> file_answers;  // consumed in order; empty = cancelled
    std::vector<ShownFileDialog> file_dialogs;            // every save dialog shown, oldest first

    MbResult messageBox(const std::string& text, const std::string& caption, MbButtons buttons, MbIcon icon,
                        bool owner_is_main) override;
    std::optional<std::string> saveFileDialog(const std::vector<FileFilter>& filter, const std::string& default_ext,
                                              const std::string& title) override;
};
