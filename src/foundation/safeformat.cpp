/*
 * Formats an untrusted printf-style text against a typed argument list. run copies literal
 * characters and hands each '%' to directive. directive parses it into a Directive without
 * touching arguments, then takes the star values and the conversion's argument strictly in order,
 * checking each one's kind. Missing or wrong arguments render the marker, and unsupported or
 * incomplete directives are copied as they stand. Every mismatch passes through mismatch, which
 * writes to the shared g_fmt record only in strict mode, so the output never depends on that mode.
 */
#include "foundation/safeformat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The one record shared by every formatting call, read back through the fmt_ functions at the end.
struct FmtState {
    bool strict = false;
    std::string last_mismatch;
    uint32_t mismatch_count = 0;
};
FmtState g_fmt;

// One parsed directive. A '*' sets a star flag and leaves width 0 or precision -1 until directive
// resolves it from an argument.
struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: none given
    bool width_star = false;
    bool precision_star = false;
    bool complete = false;  // false: the text ended before the conversion
    char conversion = 0;
};

const char* kindName(FmtArg::Kind kind) {
    switch (kind) {
        case FmtArg::Kind::Int: return "an integer";
        case FmtArg::Kind::Double: return "a number with a fraction";
        case FmtArg::Kind::Text: return "a text";
    }
    return "an unknown argument";
}

// string_view rather than strchr, which would also match the terminator.
bool isOneOf(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
bool isIntegerConversion(char c) { return isOneOf("diuxXo", c); }
bool isFloatConversion(char c) { return isOneOf("fFeEgGaA", c); }

class Formatter {
public:
    Formatter(std::string_view format, std::span<const FmtArg> args) : format_(format), args_(args) {}

    std::string run() {
        size_t i = 0;
        while (i < format_.size()) {
            char c = format_[i];
            if (c != '%') {
                out_ += c;
                ++i;
                continue;
            }
            i = directive(i);
        }
        // Only surplus arguments are reported here; a shortfall was already reported by take at
        // the conversion that lacked one.
        if (used_ < args_.size())
            mismatch(std::to_string(args_.size()) + " arguments passed, " + std::to_string(used_) + " used");
        return std::move(out_);
    }

private:
    std::string_view format_;
    std::span<const FmtArg> args_;
    size_t used_ = 0;
    // A 1-based count of the directives other than %%, unsupported and incomplete ones included,
    // used only in mismatch messages.
    int conversion_number_ = 0;
    std::string out_;

    void mismatch(const std::string& what) {
        if (!g_fmt.strict) return;
        ++g_fmt.mismatch_count;
        g_fmt.last_mismatch = "format \"" + std::string(format_) + "\": " + what;
    }

    // The next argument, or null (recorded) when the caller passed no more.
    const FmtArg* take(std::string_view directive_text) {
        if (used_ >= args_.size()) {
            mismatch("conversion " + std::to_string(conversion_number_) + " (" + std::string(directive_text) +
                     ") has no argument");
            return nullptr;
        }
        return &args_[used_++];
    }

    const FmtArg* takeKind(std::string_view directive_text, FmtArg::Kind wanted) {
        const FmtArg* arg = take(directive_text);
        if (!arg) return nullptr;
        // take has already used the argument up, so a wrong kind costs it, and the next conversion
        // moves on to the following argument.
        if (arg->kind != wanted) {
            mismatch("conversion " + std::to_string(conversion_number_) + " (" + std::string(directive_text) +
                     ") wants " + kindName(wanted) + ", got " + kindName(arg->kind));
            return nullptr;
        }
        return arg;
    }

    // Digits stop accumulating once the value passes the cap, so long runs cannot overflow:
    // "99999" goes 9, 99, 999 and then holds, and 999 is clamped to 512.
    static int readNumber(std::string_view text, size_t& i) {
        int value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            if (value <= kFmtMaxField) value = value * 10 + (text[i] - '0');
            ++i;
        }
        return std::min(value, kFmtMaxField);
    }

    // '*' width or precision: an integer argument, or nothing usable.
    bool starValue(std::string_view directive_text, int& value) {
        const FmtArg* arg = takeKind(directive_text, FmtArg::Kind::Int);
        if (!arg) return false;
        int64_t v = arg->i;
        // The value is clamped in 64 bits before narrowing, so -100000 becomes -512, which
        // directive turns into a left-justified width of 512.
        v = std::clamp<int64_t>(v, -kFmtMaxField, kFmtMaxField);
        value = static_cast<int>(v);
        return true;
    }

    // Reads the directive starting at format_[start] == '%' without using any
    // argument. `end` is the index after it.
    Directive parse(size_t start, size_t& end) const {
        Directive d;
        size_t i = start + 1;
        for (; i < format_.size(); ++i) {
            char f = format_[i];
            if (f == '-') d.left = true;
            else if (f == '+') d.plus = true;
            else if (f == ' ') d.space = true;
            else if (f == '#') d.alt = true;
            else if (f == '0') d.zero = true;
            else break;
        }
        if (i < format_.size() && format_[i] == '*') {
            d.width_star = true;
            ++i;
        } else {
            d.width = readNumber(format_, i);
        }
        // A '.' with no digits after it makes readNumber return 0, so "%.f" means precision 0, as
        // in printf.
        if (i < format_.size() && format_[i] == '.') {
            ++i;
            if (i < format_.size() && format_[i] == '*') {
                d.precision_star = true;
                ++i;
            } else {
                d.precision = readNumber(format_, i);
            }
        }
        while (i < format_.size() && isOneOf("hlLjztq", format_[i])) ++i;
        // Text that ends before a conversion letter leaves complete false, and directive then
        // copies the fragment.
        if (i < format_.size()) {
            d.conversion = format_[i++];
            d.complete = true;
        }
        end = i;
        return d;
    }

    // Handles the directive starting at format_[start] == '%'; returns the
    // index after it.
    size_t directive(size_t start) {
        // A lone '%' at the very end fails this check and reaches parse, which finds it
        // incomplete.
        if (start + 1 < format_.size() && format_[start + 1] == '%') {
            out_ += '%';
            return start + 2;
        }
        ++conversion_number_;
        size_t end = start;
        Directive d = parse(start, end);
        std::string_view text = format_.substr(start, end - start);
        if (!d.complete) {
            mismatch("incomplete conversion \"" + std::string(text) + "\" at the end");
            out_ += text;
            return end;
        }
        bool integral = isIntegerConversion(d.conversion) || d.conversion == 'c';
        bool floating_point = isFloatConversion(d.conversion);
        // A positional "%1$s" reads width 1 and takes '$' as its conversion, so "%1$" is copied
        // here and the 's' follows as a literal, leaving the text unchanged.
        if (!integral && !floating_point && d.conversion != 's') {
            mismatch("unsupported conversion \"" + std::string(text) + "\"");
            out_ += text;
            return end;
        }

        // Star values are taken before the conversion's own argument, width first, in printf's
        // argument order. When one is missing or not an integer, the field keeps width 0 or
        // precision -1.
        int star = 0;
        if (d.width_star && starValue(text, star)) {
            if (star < 0) d.left = true;
            d.width = star < 0 ? -star : star;
        }
        if (d.precision_star && starValue(text, star)) d.precision = star < 0 ? -1 : star;

        if (d.conversion == 's') {
            const FmtArg* arg = takeKind(text, FmtArg::Kind::Text);
            // A null text is used up like any other argument but renders the marker.
            if (arg && !arg->s) {
                mismatch("conversion " + std::to_string(conversion_number_) + " (" + std::string(text) +
                         ") got a null text");
                arg = nullptr;
            }
            if (arg) textField(d, arg->s);
            else marker(d);
        } else if (floating_point) {
            if (const FmtArg* arg = takeKind(text, FmtArg::Kind::Double)) floating(d, arg->d);
            else marker(d);
        } else if (const FmtArg* arg = takeKind(text, FmtArg::Kind::Int)) {
            if (d.conversion == 'c') character(d, arg->i);
            else integer(d, arg->i);
        } else {
            marker(d);
        }
        return end;
    }

    void padded(const Directive& d, std::string_view body) {
        // Only spaces pad here; zero padding is put into the body by integer or done by snprintf.
        // Width 5 and body "42" give a pad of 3.
        size_t pad = d.width > 0 && body.size() < static_cast<size_t>(d.width) ? d.width - body.size() : 0;
        if (!d.left) out_.append(pad, ' ');
        out_ += body;
        if (d.left) out_.append(pad, ' ');
    }

    void marker(const Directive& d) { padded(d, kFmtMarker); }

    void textField(const Directive& d, const char* s) {
        size_t length = 0;
        // The scan stops at the precision, so with "%.3s" the text "abcdef" gives "abc", and no
        // character after the third is read.
        size_t limit = d.precision < 0 ? SIZE_MAX : static_cast<size_t>(d.precision);
        while (length < limit && s[length] != '\0') ++length;
        padded(d, std::string_view(s, length));
    }

    void character(const Directive& d, int64_t code) {
        // Only the low byte is kept, so 0x141 prints as 'A'. A code of 0 gives an empty body that
        // is still padded to the width.
        char c = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
        padded(d, c == '\0' ? std::string_view() : std::string_view(&c, 1));
    }

    void integer(const Directive& d, int64_t value) {
        bool is_signed = d.conversion == 'd' || d.conversion == 'i';
        bool negative = is_signed && value < 0;
        uint64_t magnitude;
        // -(value + 1) + 1 avoids negating INT64_MIN and gives 2^63 for it. For %u %x %o, -1
        // becomes 0xFFFFFFFF and prints as ffffffff under %x, while values below INT32_MIN keep
        // their 64-bit bit pattern.
        if (is_signed) magnitude = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
        else if (value < 0 && value >= INT32_MIN) magnitude = static_cast<uint32_t>(static_cast<int32_t>(value));
        else magnitude = static_cast<uint64_t>(value);

        unsigned base = d.conversion == 'o' ? 8 : (d.conversion == 'x' || d.conversion == 'X') ? 16 : 10;
        const char* digit_set = d.conversion == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
        std::string digits;
        for (uint64_t m = magnitude; m != 0; m /= base) digits.insert(digits.begin(), digit_set[m % base]);
        // With precision 0, a zero value prints no digits, as "%.0d" does in printf.
        if (magnitude == 0 && d.precision != 0) digits = "0";
        // The precision is a minimum digit count: 42 with ".5" becomes 00042.
        if (d.precision > 0 && digits.size() < static_cast<size_t>(d.precision))
            digits.insert(0, d.precision - digits.size(), '0');
        // '#' with %o only ensures a leading zero: 8 gives 010, and 0 with precision 0 gives 0.
        if (d.alt && d.conversion == 'o' && (digits.empty() || digits[0] != '0')) digits.insert(0, "0");

        std::string prefix;
        if (negative) prefix = "-";
        else if (is_signed && d.plus) prefix = "+";
        else if (is_signed && d.space) prefix = " ";
        // The 0x prefix is left off for zero, as printf does.
        if (d.alt && magnitude != 0 && base == 16) prefix += d.conversion == 'X' ? "0X" : "0x";

        size_t body = prefix.size() + digits.size();
        // Zero padding goes between the sign or prefix and the digits, and is dropped under '-' or
        // a given precision: -42 at width 6 becomes -00042.
        if (d.zero && !d.left && d.precision < 0 && body < static_cast<size_t>(d.width))
            digits.insert(0, d.width - body, '0');
        padded(d, prefix + digits);
    }

    void floating(const Directive& d, double value) {
        // The conversion is rebuilt from the checked pieces only, so the C
        // library never sees the untrusted text.
        std::string c_directive = "%";
        if (d.left) c_directive += '-';
        if (d.plus) c_directive += '+';
        if (d.space) c_directive += ' ';
        if (d.alt) c_directive += '#';
        if (d.zero) c_directive += '0';
        // Width and precision always go through '*' as int arguments, so no digits from the format
        // text are copied into the directive.
        c_directive += "*.*";
        c_directive += d.conversion;
        // A negative precision means none, as in printf.
        int needed = std::snprintf(nullptr, 0, c_directive.c_str(), d.width, d.precision, value);
        // A first call with no buffer measures the length; a negative result is an error and
        // renders the marker instead.
        if (needed < 0) {
            marker(d);
            return;
        }
        std::string buffer(static_cast<size_t>(needed) + 1, '\0');
        std::snprintf(buffer.data(), buffer.size(), c_directive.c_str(), d.width, d.precision, value);
        buffer.resize(static_cast<size_t>(needed));
        out_ += buffer;
    }
};

}  // namespace

std::string fmt_FormatArgs(std::string_view format, std::span<const FmtArg> args) {
    return Formatter(format, args).run();
}

size_t fmt_FormatArgsTo(char* out, size_t capacity, std::string_view format, std::span<const FmtArg> args) {
    std::string text = fmt_FormatArgs(format, args);
    // Formatting runs before this check, so a null buffer still records strict-mode mismatches.
    if (!out || capacity == 0) return 0;
    size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return length;
}

std::string fmt_Format(std::string_view format, std::initializer_list<FmtArg> args) {
    return fmt_FormatArgs(format, std::span<const FmtArg>(args.begin(), args.size()));
}

size_t fmt_FormatTo(char* out, size_t capacity, std::string_view format, std::initializer_list<FmtArg> args) {
    return fmt_FormatArgsTo(out, capacity, format, std::span<const FmtArg>(args.begin(), args.size()));
}

void fmt_SetStrict(bool on) { g_fmt.strict = on; }
bool fmt_Strict() { return g_fmt.strict; }
const std::string& fmt_LastMismatch() { return g_fmt.last_mismatch; }
uint32_t fmt_MismatchCount() { return g_fmt.mismatch_count; }

void fmt_ClearMismatches() {
    g_fmt.last_mismatch.clear();
    g_fmt.mismatch_count = 0;
}

void fmt_Reset() { g_fmt = FmtState{}; }
