/*
 * Builds the display sentence of a trigger, an action or an action's AI subtype. Each function
 * chooses a text key of section "Triggers" from tables indexed by code and formats it with the
 * record's variables. Each function writes into its own fixed buffer in the file-level g_describe
 * and returns that buffer. describe_Action calls describe_AiSubtype for subtype actions, and the
 * phrase lands in the separate subtype buffer. Codes outside the tables fall back to a fixed text
 * instead of indexing past a table.
 */
#include "events/describe.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "events/catalog.h"
#include "events/code_tables.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"

namespace {

// One buffer per operation, so a result of one kind survives calls of the others.
struct DescribeState {
    char trigger[kDescriptionSize];
    char action[kDescriptionSize];
    char subtype[kDescriptionSize];
};
DescribeState g_describe{};

const char* triggers(const char* key) { return TextTool_Get(kTriggersSection, key); }

// Text used as it stands, not as a format.
void copyText(char* out, std::string_view text) {
    // Caps the copy at kDescriptionSize - 1 bytes counted from out, leaving room for the
    // terminator. A caller writing at an offset must shorten the text first, as appendText does.
    size_t length = std::min(text.size(), kDescriptionSize - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

void appendText(char* out, std::string_view text) {
    size_t used = std::strlen(out);
    // Cuts text to what is left of the buffer; e.g. with 290 bytes used, at most 9 more are copied
    // and the terminator lands at index 299.
    copyText(out + used, text.substr(0, kDescriptionSize - 1 - used));
}

// Formats the key of section "Triggers" with the first `count` of the values.
void formatInts(char* out, const char* key, int count, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
    const char* format = triggers(key);
    // count decides how many values reach the format. Any count above 2 passes all three, and the
    // trailing arguments default to 0.
    switch (count) {
        case 0: fmt_FormatTo(out, kDescriptionSize, format, {}); break;
        case 1: fmt_FormatTo(out, kDescriptionSize, format, {a}); break;
        case 2: fmt_FormatTo(out, kDescriptionSize, format, {a, b}); break;
        default: fmt_FormatTo(out, kDescriptionSize, format, {a, b, c}); break;
    }
}

// The negated key is chosen when bit 0 of the logic word is set.
struct SentenceKeys {
    const char* plain;
    const char* negated;
    int values;  // how many of Var1..Var3 fill the format
};

// Indexed by condition code, with values set per row; e.g. 3 for REACHED_WAYPOINT (7) and 1 for
// CONDITION_RED (3). HAS_X_UNITS negates to the "GROUP_LESS_THAN" key.
constexpr SentenceKeys kGroupSentences[kGroupConditionCount] = {
    {"GROUP-NULL", "GROUP-NULL", 0},
    {"GROUP_SEES_GROUP", "GROUP_NOT_SEES_GROUP", 2},
    {"GROUP_HAS_TARGETED_GROUP", "GROUP_HAS_NOT_TARGETED_GROUP", 2},
    {"GROUP_AT_RED_ALERT", "GROUP_NOT_AT_RED_ALERT", 1},
    {"GROUP_DESTROYED", "GROUP_NOT_DESTROYED", 1},
    {"GROUP_ALIVE", "GROUP_NOT_ALIVE", 1},
    {"GROUP_HAS_LOST_MORE_UNITS", "GROUP_HAS_NOT_LOST_MORE_UNITS", 2},
    {"GROUP_AT_WAYPOINT", "GROUP_NOT_AT_WAYPOINT", 3},
    {"GROUP_FINISH_WP_LIST", "GROUP_NOT_FINISH_WP_LIST", 1},
    {"GROUP_INTACT", "GROUP_NOT_INTACT", 1},
    {"GROUP_IS_WITHIN_AREA", "GROUP_IS_NOT_WITHIN_AREA", 2},
    {"GROUP_HOLDING_GROUP", "GROUP_NOT_HOLDING_GROUP", 2},
    {"GROUP_HAS_MORE_UNITS", "GROUP_LESS_THAN", 2},
    {"GROUP_HAS_SHOT_GROUP", "GROUP_HAS_NOT_SHOT_GROUP", 2},
    {"GROUP_AT_YELLOW_ALERT", "GROUP_NOT_AT_YELLOW_ALERT", 1},
};

// Trigger types other than NULL and GROUP, by type code.
constexpr SentenceKeys kOtherSentences[kTriggerTypeCount] = {
    {},
    {},
    {"EVENT_TRIGGERED", "EVENT_NOT_TRIGGERED", 1},
    {"CAMPAIGN_VARIABLE_SET", "CAMPAIGN_VARIABLE_NOT_SET", 1},
    {"SECOND_TIME_THROUGH", "NOT_SECOND_TIME_THROUGH", 0},
    {"SQUADMATES_ARE_ON", "SQUADMATES_ARE_OFF", 0},
};

// OR wins when both bits are set, e.g. logic 6 yields "OR". A word with neither bit, such as 0 or
// 1, yields "AND".
const char* connectorKey(int32_t logic) {
    if (logic & kLogicOr) return "OR";
    if (logic & kLogicXor) return "XOR";
    return "AND";
}

// Copied uses the text as it stands. Ints formats the first values of Var1, Var2. WithPhrase
// formats Var1 followed by the AI subtype phrase.
struct ActionSentence {
    const char* key;
    enum Fill { Copied, Ints, WithPhrase } fill;
    int values;  // Ints: how many of Var1, Var2
};

// Indexed by action code. E.g. SET_GROUP_TO_SPEED (11) formats Var1 and Var2, while the three
// subtype actions (3, 12, 13) take the phrase.
constexpr ActionSentence kActionSentences[kActionTypeCount] = {
    {"NULL", ActionSentence::Copied, 0},
    {"GROUP_REDIRECT_TO", ActionSentence::Ints, 2},
    {"ELIMINATE_GROUP", ActionSentence::Ints, 1},
    {"CHANGE_GROUP", ActionSentence::WithPhrase, 1},
    {"VAPORIZE_GROUP_NUM", ActionSentence::Ints, 1},
    {"SET_CAMPAIGN_VARIABLE_NUM", ActionSentence::Ints, 2},
    {"TEXT_MESSAGE", ActionSentence::Ints, 1},
    {"PLAY_WAV_FILE_LIST", ActionSentence::Ints, 1},
    {"BLUE_WIN", ActionSentence::Copied, 0},
    {"RED_WIN", ActionSentence::Copied, 0},
    {"GREEN_WIN", ActionSentence::Copied, 0},
    {"SET_GROUP_TO_SPEED", ActionSentence::Ints, 2},
    {"CHANGE_ALL_RED_IN_AREA", ActionSentence::WithPhrase, 1},
    {"CHANGE_ALL_BLUE_IN_AREA", ActionSentence::WithPhrase, 1},
    {"SUB_GOAL_NUM_WON", ActionSentence::Ints, 1},
    {"SUB_GOAL_NUM_LOST", ActionSentence::Ints, 1},
    {"CHANGE_TEAM_STRING", ActionSentence::Ints, 1},
    {"CHANGE_GROUP_STRING", ActionSentence::Ints, 2},
    {"GROUP_TELEPORT_STRING", ActionSentence::Ints, 2},
};

// Colour named after a CHANGE_TEAM_ACTION sentence, by Var2.
constexpr const char* kTeamColorKeys[] = {"GREEN", "BLUE", "RED"};

// When passes_var2 is set, the key is formatted with Var2; otherwise it is formatted with no
// values.
struct SubtypePhrase {
    const char* key;      // the key when Var2 is not 0 (or the only key)
    const char* off_key;  // the key when Var2 is 0; null when the phrase has one key
    bool passes_var2;
};

// Indexed by subtype code. Two-key rows cover the on/off flags, and the passes_var2 rows cover the
// numeric settings.
constexpr SubtypePhrase kSubtypePhrases[kAiSubtypeCount] = {
    {"COLON_NULL", nullptr, false},
    {"WEAPONS_TO", nullptr, false},  // filled with the weapon's name
    {"GUARD_ON", "GUARD_OFF", false},
    {"STAND_ON", "STAND_OFF", false},
    {"PRONE_ON", "PRONE_OFF", false},
    {"TO_RED_ALERT", nullptr, false},
    {"TO_GREEN_ALERT", nullptr, false},
    {"TO_FOV_DEGREES", nullptr, true},
    {"ACCURACY_TO", nullptr, true},
    {"PERCEPTION_TO", nullptr, true},
    {"MOVE_TIMER_TO", nullptr, true},
    {"CROUCH_TIMER_TO", nullptr, true},
    {"ATTENTION_SPAN_TO", nullptr, true},
    {"OBLIQUENESS_TO", nullptr, true},
    {"SILENT_ON", "SILENT_OFF", false},
    {"BLIND_ON", "BLIND_OFF", false},
    {"BERSERK_ON", "BERSERK_OFF", false},
    {"CLIMBER_ON", "CLIMBER_OFF", false},
    {"NO_WATER_ON", "NO_WATER_OFF", false},
    {"DEAF_ON", "DEAF_OFF", false},
    {"ROLLBOY_ON", "ROLLBOY_OFF", false},
    {"COWARD_ON", "COWARD_OFF", false},
    {"TO_YELLOW_ALERT", nullptr, false},
    {"DEAFGUNS_ON", "DEAFGUNS_OFF", false},
    {"DEAFYELLS_ON", "DEAFYELLS_OFF", false},
    {"DEAFSTEPS_ON", "DEAFSTEPS_OFF", false},
};

bool inRange(int32_t code, int32_t count) { return code >= 0 && code < count; }

}  // namespace

const char* describe_Trigger(const TriggerRecord& trigger, bool is_last) {
    char* out = g_describe.trigger;
    const int32_t logic = trigger.w[kTrigLogic];
    const int32_t type = trigger.w[kTrigType];
    const int32_t condition = trigger.w[kTrigCondition];
    const int32_t* var = &trigger.w[kVar1];
    const bool negated = (logic & kLogicNegated) != 0;

    if (type == kTriggerNull) {
        copyText(out, triggers(kNullKey));
    } else if (inRange(type, kTriggerTypeCount)) {
        // A GROUP condition outside the table reads like condition 0.
        const SentenceKeys& keys = type != kTriggerGroup ? kOtherSentences[type]
                                   : inRange(condition, kGroupConditionCount) ? kGroupSentences[condition]
                                                                              : kGroupSentences[kCondNull];
        // Var3 is always passed, but only the first keys.values of the three reach the format.
        formatInts(out, negated ? keys.negated : keys.plain, keys.values, var[0], var[1], var[2]);
    } else {
        copyText(out, "???");
    }

    if (!is_last) {
        // The connector is formatted after the sentence with only the remaining size, so a long
        // sentence cuts the connector, never the sentence.
        size_t used = std::strlen(out);
        fmt_FormatTo(out + used, kDescriptionSize - used, TextTool_Get(kTriggerLogicSection, connectorKey(logic)),
                     {});
    }
    return out;
}

// Reads only the subtype word and Var2; it does not check that the action type takes a subtype.
const char* describe_AiSubtype(const ActionRecord& action) {
    char* out = g_describe.subtype;
    const int32_t subtype = action.w[kActSubtype];
    const int32_t var2 = action.w[kVar1 + 1];
    // A subtype outside the table reads like subtype 0.
    const SubtypePhrase& phrase = kSubtypePhrases[inRange(subtype, kAiSubtypeCount) ? subtype : kAiNull];

    if (subtype == kAiNewWeapon) {
        // NEW_WEAPON is the one phrase filled with a string: the weapon's name, or the NONE text
        // for an unknown code.
        fmt_FormatTo(out, kDescriptionSize, triggers(phrase.key), {weapon_Name(var2)});
    } else {
        // The off key applies only when Var2 is exactly 0. E.g. GUARDER with Var2 0 gives
        // GUARD_OFF, and any other value, not just 1, gives GUARD_ON.
        const char* key = phrase.off_key && var2 == 0 ? phrase.off_key : phrase.key;
        formatInts(out, key, phrase.passes_var2 ? 1 : 0, var2);
    }
    return out;
}

const char* describe_Action(const ActionRecord& action) {
    char* out = g_describe.action;
    const int32_t type = action.w[kActType];
    const int32_t var1 = action.w[kVar1];
    const int32_t var2 = action.w[kVar1 + 1];

    if (!inRange(type, kActionTypeCount)) {
        // Uses "RESERVED2", a different key from the "RESERVED" that catalog_ActionName shows.
        copyText(out, triggers("RESERVED2"));
        return out;
    }
    const ActionSentence& sentence = kActionSentences[type];
    switch (sentence.fill) {
        case ActionSentence::Copied: copyText(out, triggers(sentence.key)); break;
        case ActionSentence::Ints: formatInts(out, sentence.key, sentence.values, var1, var2); break;
        case ActionSentence::WithPhrase:
            // describe_AiSubtype writes the subtype buffer, not out, so its result can be an
            // argument while out is written.
            fmt_FormatTo(out, kDescriptionSize, triggers(sentence.key), {var1, describe_AiSubtype(action)});
            break;
    }
    // CHANGE_TEAM_ACTION gets a colour appended by Var2: 0 GREEN, 1 BLUE, 2 RED. Other values
    // append nothing.
    if (type == kActionChangeTeam && inRange(var2, static_cast<int32_t>(std::size(kTeamColorKeys))))
        appendText(out, TextTool_Get(kColorsSection, kTeamColorKeys[var2]));
    return out;
}

// Each buffer reads as an empty string until its operation writes it again.
void describe_Reset() { g_describe = DescribeState{}; }
