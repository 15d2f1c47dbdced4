#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/textread.h"

// Records every handler call as "LINE:tok|tok|..." or "end:LINE" for the
// final null call, and fails where told to.
struct RecordingHandler {
    std::vector<std::string> calls;
    uint32_t fail_line = 0;     // nonzero: return fail_result on this line
    uint32_t fail_result = 0;
    uint32_t final_result = 0;  // returned by the final null call

    LineHandler handler() {
        return [this](const TokenRecord* record, uint32_t line) -> uint32_t {
            if (!record) {
                calls.push_back("end:" + std::to_string(line));
                return final_result;
            }
            std::string call = std::to_string(line) + ":";
            for (uint32_t i = 0; i < record->count; ++i) call += (i ? "|" : "") + std::string(record->tokens[i]);
            calls.push_back(call);
            return line == fail_line ? fail_result : 0;
        };
    }
};

inline std::string scrambledFile(std::string_view plain, uint32_t key) {
    std::string out(kScrambleMarker, sizeof kScrambleMarker);
    out += plain;
    text_Scramble(reinterpret_cast<uint8_t*>(out.data() + sizeof kScrambleMarker), plain.size(), key);
    return out;
}
