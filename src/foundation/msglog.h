#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui_types.h"

// The message log: lines of text collected in memory and shown in a modeless
// window ("MESSAGELOG") with a read-only text box. The window's OK and Close
// buttons empty the log; its close box leaves the lines, so the next showing
// lists them again before the new ones.

// The longest text one addition keeps; longer ones are cut.
inline constexpr std::size_t kMsgLogLineMax = 253;

// Appends the text (cut to kMsgLogLineMax) and a carriage return and line feed.
void msglog_Add(std::string_view text);
// Repaints the owner, then shows the window with the collected lines, owned
// by `owner`. An open window is brought up to date instead of opening a second.
void msglog_Show(WindowId owner);

// The collected text, every line ending in "\r\n"; empty when nothing is logged.
const std::string& msglog_Text();
// The open window, or kNoWindow.
WindowId msglog_Window();

// Forgets the lines and the window (tests start clean; nothing is destroyed).
void msglog_Reset();
