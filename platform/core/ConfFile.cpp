#include "ConfFile.h"

#include "Utf8Sequence.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
constexpr bool IsPlainKeyCharacter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// Looked up, not worked out, for each byte of the eleven hundred names of a save.
constexpr auto kPlainKeyBytes = [] {
    std::array<bool, 256> plain{};
    for (unsigned c = 0; c < plain.size(); ++c)
        plain[c] = IsPlainKeyCharacter(static_cast<unsigned char>(c));
    return plain;
}();

bool IsPlainKeyByte(char c) {
    return kPlainKeyBytes[static_cast<unsigned char>(c)];
}

// A prefix of 0 is left out: keys pass only '%', so a blank becomes %20, while values pass a
// backslash and 'x', so byte 0x01 becomes \x01.
void AppendHex(std::string& out, char prefix1, char prefix2, unsigned char byte) {
    static const char digits[] = "0123456789ABCDEF";
    if (prefix1)
        out += prefix1;
    if (prefix2)
        out += prefix2;
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

void AppendKey(std::string& out, std::string_view key) {
    std::size_t i = 0;
    while (i < key.size()) {
        // A name is mostly plain: its plain bytes go over in one piece.
        std::size_t run = i;
        while (run < key.size() && IsPlainKeyByte(key[run]))
            ++run;
        out.append(key.substr(i, run - i));
        if (run < key.size())
            AppendHex(out, '%', 0, static_cast<unsigned char>(key[run++]));
        i = run;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string DecodeKey(std::string_view key) {
    std::string decoded;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Both digits must be there and valid, or the percent sign stands for itself: "a%2F" gives
        // "a/", but "a%2" stays "a%2".
        if (key[i] == '%' && i + 2 < key.size()) {
            const int high = HexValue(key[i + 1]);
            const int low = HexValue(key[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        decoded += key[i];
    }
    return decoded;
}

bool IsPlainValueByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && c != '\\';
}

constexpr std::uint64_t kEachByte = 0x0101010101010101;
constexpr std::uint64_t kEachHighBit = 0x8080808080808080;

// The high bit of each of the eight bytes that may not be plain: set for every control byte,
// byte from 0x7F up and backslash, and now and then for a plain byte after such a byte, which
// the byte-at-a-time test then settles.
std::uint64_t NotPlainMarks(std::uint64_t bytes) {
    const std::uint64_t control = (bytes - kEachByte * 0x20) & ~bytes;
    const std::uint64_t high = (bytes + kEachByte) | bytes;
    const std::uint64_t backslashes = bytes ^ (kEachByte * '\\');
    const std::uint64_t backslash = (backslashes - kEachByte) & ~backslashes;
    return (control | high | backslash) & kEachHighBit;
}

std::uint64_t EightBytesAt(std::string_view value, std::size_t i) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, value.data() + i, sizeof bytes);
    return bytes;
}

// Where the run of plain bytes that starts at i ends: a store is mostly such runs, so they are
// passed over sixteen bytes at a time.
std::size_t PlainRunEnd(std::string_view value, std::size_t i) {
    while (i + 16 <= value.size() &&
           (NotPlainMarks(EightBytesAt(value, i)) | NotPlainMarks(EightBytesAt(value, i + 8))) == 0)
        i += 16;
    while (i + 8 <= value.size() && NotPlainMarks(EightBytesAt(value, i)) == 0)
        i += 8;
    while (i < value.size() && IsPlainValueByte(value[i]))
        ++i;
    return i;
}

// Writes what stands for the byte at i that is not plain, or for the whole UTF-8 character that
// starts there; returns how many bytes of value that took.
std::size_t AppendEscapeAt(std::string& out, std::string_view value, std::size_t i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    switch (value[i]) {
    case '\\':
        out += "\\\\";
        return 1;
    case '\n':
        out += "\\n";
        return 1;
    case '\r':
        out += "\\r";
        return 1;
    case '\t':
        out += "\\t";
        return 1;
    default:
        break;
    }
    if (const std::size_t length = byte >= 0x80 ? Utf8SequenceAt(value, i) : 0; length > 0) {
        out.append(value.substr(i, length));
        return length;
    }
    AppendHex(out, '\\', 'x', byte);
    return 1;
}

void AppendEscaped(std::string& out, std::string_view value) {
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t run = PlainRunEnd(value, i);
        out.append(value.substr(i, run - i));
        i = run < value.size() ? run + AppendEscapeAt(out, value, run) : run;
    }
}

// A value's bytes, with a blank at either end marked so that the reader, which takes blanks
// around a value for layout, keeps it.
void AppendValue(std::string& out, std::string_view value) {
    const bool blankFirst = !value.empty() && value.front() == ' ';
    const bool blankLast = value.size() > 1 && value.back() == ' ';
    if (blankFirst)
        out += "\\s";
    const std::size_t first = blankFirst ? 1 : 0;
    AppendEscaped(out, value.substr(first, value.size() - first - (blankLast ? 1 : 0)));
    if (blankLast)
        out += "\\s";
}

std::string DecodeValue(std::string_view text) {
    std::string value;
    value.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs without escapes go over whole; a backslash at the very end stands for itself.
        const std::size_t escape = text.find('\\', i);
        if (escape == std::string_view::npos || escape + 1 == text.size()) {
            value.append(text.substr(i));
            break;
        }
        value.append(text.substr(i, escape - i));
        // i stands on the letter after the backslash during the switch; the ++i at the end of the
        // loop steps over it.
        i = escape + 1;
        const char code = text[i];
        switch (code) {
        case 'n':
            value += '\n';
            break;
        case 'r':
            value += '\r';
            break;
        case 't':
            value += '\t';
            break;
        case 's':
            value += ' ';
            break;
        case 'x': {
            // Without two hex digits the backslash is dropped and the rest kept: \x4 reads as
            // "x4". The length checks come first so that a value ending early is not read past its
            // end.
            const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (high >= 0 && low >= 0) {
                value += static_cast<char>(high * 16 + low);
                i += 2;
            } else {
                value += 'x';
            }
            break;
        }
        // Any other character stands for itself, which is also how a doubled backslash becomes a
        // single one.
        default:
            value += code;
            break;
        }
        ++i;
    }
    return value;
}
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blanks around keys, values and whole lines are layout, not content: the writer marks a
// value's own blanks at either end with an escape.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes the first line off text; a line ends with LF, CR LF or CR alone.
std::string_view NextLine(std::string_view& text) {
    // A plain scan: find_first_of looks each byte up in the set, about ten times slower.
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r')
        ++end;
    if (end == text.size()) {
        const std::string_view line = text;
        text = {};
        return line;
    }
    const std::string_view line = text.substr(0, end);
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crLf ? 2 : 1));
    return line;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    return text;
}

// What one line of the file is: nothing (blank or a comment), a section header, a value, or
// something that is none of these.
struct Line {
    enum class Kind { Nothing, Section, Value, Other };
    Kind kind = Kind::Nothing;
    // Both views point into the text given to Classify, so a Line must not outlive that text.
    std::string_view name;  // the section's or the key's, still encoded
    std::string_view value; // still escaped
};

Line Classify(std::string_view text) {
    const std::string_view line = Trimmed(text);
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return {};
    if (line.front() == '[') {
        // "[Section]", maybe followed by a comment.
        const std::size_t close = line.find(']');
        if (close != std::string_view::npos) {
            const std::string_view rest = Trimmed(line.substr(close + 1));
            if (rest.empty() || rest.front() == ';' || rest.front() == '#')
                return {Line::Kind::Section, Trimmed(line.substr(1, close - 1)), {}};
        }
        // Reached when more than a comment follows the first bracket. "[a]b]" is then the section
        // "a]b", while "[a]=1" does not end in a bracket and goes on below as the key "[a]".
        if (line.size() >= 2 && line.back() == ']')
            return {Line::Kind::Section, Trimmed(line.substr(1, line.size() - 2)), {}};
    }
    // Only the first equals sign separates, so "a=b=c" is the key "a" with the value "b=c". A line
    // with no equals sign, or with nothing before it, is Other.
    const std::size_t equals = line.find('=');
    const std::string_view key = equals == std::string_view::npos ? "" : Trimmed(line.substr(0, equals));
    if (key.empty())
        return {Line::Kind::Other, {}, {}};
    return {Line::Kind::Value, key, Trimmed(line.substr(equals + 1))};
}

// Folds ASCII letters alone and ignores the locale, so the order of names is the same on every
// system.
char FoldedCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldedCase(a[i]) != FoldedCase(b[i]))
            return false;
    }
    return true;
}

// Whether name begins with prefix, in any letter case, NUL bytes left out.
bool StartsWithLeavingOutNul(std::string_view name, std::string_view prefix) {
    std::size_t matched = 0;
    for (std::size_t i = 0; i < name.size() && matched < prefix.size(); ++i) {
        if (name[i] == '\0')
            continue;
        if (FoldedCase(name[i]) != FoldedCase(prefix[matched]))
            return false;
        ++matched;
    }
    return matched == prefix.size();
}

// A header without a name, or [General], holds the general keys.
bool IsGeneralSection(std::string_view section) {
    return section.empty() || SameName(section, "General");
}

ConfFile::Keys& SectionKeys(ConfFile::Values& values, std::string_view section) {
    const auto found = values.sections.find(section);
    if (found != values.sections.end())
        return found->second;
    return values.sections.emplace(std::string(section), ConfFile::Keys()).first->second;
}

// Adds the value unless the name has one already (the first line for a name counts).
bool Insert(ConfFile::Keys& keys, std::string key, std::string value) {
    // A file as the writer left it comes in order: each name goes at the end, unlooked-for.
    if (keys.empty() || keys.key_comp()(keys.rbegin()->first, key)) {
        keys.emplace_hint(keys.end(), std::move(key), std::move(value));
        return true;
    }
    return keys.try_emplace(std::move(key), std::move(value)).second;
}

void AppendValueLine(std::string& text, std::string_view key, std::string_view value) {
    AppendKey(text, key);
    text += '=';
    AppendValue(text, value);
    text += '\n';
}

// A key of section written as a general one, "section/key", for a section that no header can
// name (none, or one named General) and for a key without a name, which no line can hold.
void AppendGeneralSpelling(std::string& text, std::string_view section, std::string_view key,
                           std::string_view value) {
    AppendKey(text, section);
    text += "%2F";
    AppendValueLine(text, key, value);
}

std::size_t EstimatedSize(const ConfFile::Values& values) {
    std::size_t estimate = 64;
    for (const auto& [key, value] : values.general)
        estimate += key.size() + value.size() + 8;
    for (const auto& [section, keys] : values.sections) {
        estimate += section.size() + 8;
        for (const auto& [key, value] : keys)
            estimate += key.size() + value.size() + 8;
    }
    return estimate;
}

// [General]: its own keys, then those that only it can carry.
void AppendGeneralSection(std::string& text, const ConfFile::Values& values) {
    std::string lines;
    for (const auto& [key, value] : values.general)
        AppendValueLine(lines, key, value);
    for (const auto& [section, keys] : values.sections) {
        if (IsGeneralSection(section)) {
            for (const auto& [key, value] : keys)
                AppendGeneralSpelling(lines, section, key, value);
        } else if (!keys.empty() && keys.begin()->first.empty()) {
            AppendGeneralSpelling(lines, section, "", keys.begin()->second);
        }
    }
    if (!lines.empty())
        text.append("[General]\n").append(lines);
}

// The section's header and its keys, those with a name; nothing when it has none of them.
// The line of entry as it was written before, or as it is written now, kept for the next time.
void AppendKeptLine(std::string& text, const ConfFile::Keys::value_type& entry, ConfFile::KeptLines& kept) {
    const auto [line, made] = kept.try_emplace(&entry);
    if (made)
        AppendValueLine(line->second, entry.first, entry.second);
    text += line->second;
}

void AppendSection(std::string& text, std::string_view section, const ConfFile::Keys& keys,
                   ConfFile::KeptLines* kept) {
    bool headerWritten = false;
    for (const auto& entry : keys) {
        const auto& [key, value] = entry;
        if (key.empty())
            continue;
        if (!headerWritten) {
            if (!text.empty())
                text += '\n';
            text += '[';
            AppendKey(text, section);
            text += "]\n";
            headerWritten = true;
        }
        if (kept)
            AppendKeptLine(text, entry, *kept);
        else
            AppendValueLine(text, key, value);
    }
}

std::string EncodeKeeping(const ConfFile::Values& values, ConfFile::KeptLines* kept) {
    std::string text;
    text.reserve(EstimatedSize(values));
    AppendGeneralSection(text, values);
    for (const auto& [section, keys] : values.sections) {
        if (!IsGeneralSection(section))
            AppendSection(text, section, keys, kept);
    }
    return text;
}
} // namespace

namespace ConfFile {

bool NameLess::operator()(std::string_view a, std::string_view b) const {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < common) {
        // Names share long prefixes ("Dazuvuzs/Dazuvuz"): equal bytes are passed over eight at
        // a time, and only the first byte that differs is folded.
        if (i + 8 <= common) {
            // memcpy reads eight bytes from any address, where a cast pointer would need
            // alignment.
            std::uint64_t x = 0;
            std::uint64_t y = 0;
            std::memcpy(&x, a.data() + i, 8);
            std::memcpy(&y, b.data() + i, 8);
            if (x == y) {
                i += 8;
                continue;
            }
            // On a little-endian machine the lowest differing bit lies in the first differing
            // byte: 19 trailing zeros mean that two bytes are equal, so i moves on by 2. Elsewhere
            // i stays, and the bytes are compared one at a time.
            if constexpr (std::endian::native == std::endian::little)
                i += static_cast<std::size_t>(std::countr_zero(x ^ y)) / 8;
        }
        // Bytes that differ only in case count as equal, and the scan goes on behind them. The
        // unsigned casts make bytes from 0x80 up sort after ASCII whether or not char is signed.
        if (a[i] != b[i]) {
            const auto folded = static_cast<unsigned char>(FoldedCase(a[i]));
            const auto other = static_cast<unsigned char>(FoldedCase(b[i]));
            if (folded != other)
                return folded < other;
        }
        ++i;
    }
    // With the common part equal, the shorter name comes first; equal lengths make the names one
    // key in the map.
    return a.size() < b.size();
}

const std::string* Find(const Values& values, std::string_view section, std::string_view key) {
    const auto keys = values.sections.find(section);
    if (keys == values.sections.end())
        return nullptr;
    const auto found = keys->second.find(key);
    return found == keys->second.end() ? nullptr : &found->second;
}

std::string Encode(const Values& values) {
    return EncodeKeeping(values, nullptr);
}

std::string Encode(const Values& values, KeptLines& kept) {
    return EncodeKeeping(values, &kept);
}

Reading Read(std::string_view text) {
    Reading reading;
    Values& values = reading.values;
    std::string section;
    bool general = true;
    Keys* sectionKeys = nullptr; // found at the section's first key
    text = WithoutByteOrderMark(text);
    while (!text.empty()) {
        const Line line = Classify(NextLine(text));
        if (line.kind == Line::Kind::Section) {
            section = DecodeKey(line.name);
            general = IsGeneralSection(section);
            sectionKeys = nullptr;
            continue;
        }
        if (line.kind == Line::Kind::Other)
            reading.dropsLines = true;
        if (line.kind != Line::Kind::Value)
            continue;
        std::string key = DecodeKey(line.name);
        Keys* keys = sectionKeys;
        if (general) {
            const std::size_t slash = key.find('/');
            keys = &values.general;
            if (slash != std::string::npos) {
                keys = &SectionKeys(values, std::string_view(key).substr(0, slash));
                key.erase(0, slash + 1);
            }
        } else if (!keys) {
            keys = sectionKeys = &SectionKeys(values, section);
        }
        if (!Insert(*keys, std::move(key), DecodeValue(line.value)))
            reading.dropsLines = true;
    }
    return reading;
}

Values Decode(std::string_view text) {
    return Read(text).values;
}

bool HoldsContent(std::string_view text) {
    text = WithoutByteOrderMark(text);
    while (!text.empty()) {
        const Line::Kind kind = Classify(NextLine(text)).kind;
        if (kind == Line::Kind::Value || kind == Line::Kind::Other)
            return true;
    }
    return false;
}

bool NamesSomethingStartingWith(std::string_view text, std::string_view prefix) {
    bool sectionStartsWithPrefix = false; // judged once for each header
    text = WithoutByteOrderMark(text);
    while (!text.empty()) {
        const std::string_view lineText = NextLine(text);
        const Line line = Classify(lineText);
        switch (line.kind) {
        case Line::Kind::Nothing:
            break;
        case Line::Kind::Section:
            sectionStartsWithPrefix = StartsWithLeavingOutNul(DecodeKey(line.name), prefix);
            break;
        case Line::Kind::Value:
            if (sectionStartsWithPrefix || StartsWithLeavingOutNul(DecodeKey(line.name), prefix))
                return true;
            break;
        case Line::Kind::Other:
            if (StartsWithLeavingOutNul(Trimmed(lineText), prefix))
                return true;
            break;
        }
    }
    return false;
}

} // namespace ConfFile
