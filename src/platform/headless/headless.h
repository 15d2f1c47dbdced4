#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/ui.h"

// The platform without windows: message boxes are recorded and answered from
// a queue that a test (or the command-line tool) fills.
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

    MbResult messageBox(const std::string& text, const std::string& caption, MbButtons buttons, MbIcon icon,
                        bool owner_is_main) override;
};
