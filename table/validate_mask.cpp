/*
 * Keeps a line of fixed length in which some positions are literals and others take typed
 * characters, each checked against its own mask. Three arrays of equal length carry the state:
 * m_masks (0 for a literal), m_template (the empty line) and m_input (what was typed). Typing,
 * deleting and pasting gather the characters after the edit point, test the new sequence with
 * matchFrom and store it with mergeFrom only if it all fits, so a refused edit changes nothing.
 * m_text is derived from these arrays and has to be rebuilt by refreshText after each change to
 * m_input.
 */
#include "table/validate_mask.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kstable {
namespace {

constexpr char kMaskChars[] = "#@$!%|?&"; // the first eight format characters: input positions
constexpr std::size_t kPasteLimit = 80;

bool isMaskChar(char c)
{
    // strchr also finds the terminating zero, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr(kMaskChars, c) != nullptr;
}

bool isControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Letters of Windows-1252: ASCII, the accented capitals and small letters, and the few letters in
// 0x80–0xBF (Š Œ Ž š œ ž Ÿ ª µ º).
bool isLetter(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
        return true;
    default:
        // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
        // letters.
        return c >= 0xC0 && c != 0xD7 && c != 0xF7;
    }
}

// Only ASCII letters change case; an accented letter passes a case-changing mask as it is.
char toLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

char toUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

template <class T>
T* pointer(LPARAM lParam)
{
    return reinterpret_cast<T*>(lParam);
}

LRESULT copyOut(const std::string& s, WPARAM size, LPARAM lParam)
{
    char* buffer = pointer<char>(lParam);
    if (buffer == nullptr || size == 0)
        return TR_INVALID;
    // The size counts the terminating zero, and text that is too long is cut yet still reported as
    // done: "555" with size 3 gives "55".
    const std::size_t n = std::min<std::size_t>(s.size(), size - 1);
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
    return TR_DONE;
}

} // namespace

bool TFvIsFormatChar(char c)
{
    return c != '\0' && std::strchr(kFvFormatChars, c) != nullptr;
}

// May rewrite c to the case the mask asks for, so callers must store the c they get back: 'A'
// against '$' passes and becomes 'a'.
bool TFvIsCharMatchFormat(char mask, char& c)
{
    const auto u = static_cast<unsigned char>(c);
    switch (mask) {
    case '#':
        return isDigit(u);
    case '@':
        return isLetter(u);
    case '$':
        c = toLower(c);
        return isLetter(u);
    case '!':
        c = toUpper(c);
        return isLetter(u);
    case '%':
        return isLetter(u) || isDigit(u);
    case '|':
        c = toLower(c);
        return isLetter(u) || isDigit(u);
    case '?':
        c = toUpper(c);
        return isLetter(u) || isDigit(u);
    case '&':
        return !isControl(u);
    default:
        return false;
    }
}

int ValidateFormat::setFormat(std::string_view format)
{
    std::vector<char> masks;
    std::string line;
    int maskCount = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // An escaped character becomes a literal even if it is a mask character. The escape itself
        // takes up no position.
        if (c == kFvEscape && i + 1 < format.size()) {
            masks.push_back(0);
            line.push_back(format[++i]);
        } else {
            masks.push_back(isMaskChar(c) ? c : 0);
            line.push_back(isMaskChar(c) ? kFvEmpty : c);
            maskCount += isMaskChar(c) ? 1 : 0;
        }
    }
    // Checked before any member is assigned, so a refused format leaves the old one and its input
    // in place. Literals do not count towards the limit.
    if (maskCount > kFvMaxMaskChars)
        return FVR_TOOMANYMASKS;
    m_format.assign(format);
    m_masks = std::move(masks);
    m_template = std::move(line);
    m_maskCount = maskCount;
    // '\0' marks a position as free, because isOccupied treats control characters as no input.
    m_input.assign(m_masks.size(), '\0');
    refreshText();
    return 0;
}

bool ValidateFormat::isInputPosition(int position) const
{
    return position >= 0 && position < positions() && m_masks[std::size_t(position)] != 0;
}

int ValidateFormat::firstInputPosition() const
{
    int p = 0;
    while (p < positions() && !isInputPosition(p))
        ++p;
    return p;
}

bool ValidateFormat::isOccupied(int position) const
{
    return isInputPosition(position) &&
           !isControl(static_cast<unsigned char>(m_input[std::size_t(position)]));
}

int ValidateFormat::inputCount() const
{
    return int(input().size());
}

std::string ValidateFormat::input() const
{
    return typedFrom(0);
}

std::string ValidateFormat::typedFrom(int position) const
{
    std::string out;
    // setText stores kFvEmpty where its text did not fit; those positions are left out here and so
    // do not count as input.
    for (int p = std::max(position, 0); p < positions(); ++p)
        if (isOccupied(p) && m_input[std::size_t(p)] != kFvEmpty)
            out.push_back(m_input[std::size_t(p)]);
    return out;
}

// Tests s against the input positions from start on, skipping literals, and converts its case in
// place; mergeFrom must then get the same string. Characters beyond the last position are not
// tested and still give true, so landed tells how many found a place.
bool ValidateFormat::matchFrom(std::string& s, int start, int* landed) const
{
    std::size_t next = 0;
    for (int p = std::max(start, 0); p < positions() && next < s.size(); ++p) {
        if (!isInputPosition(p))
            continue;
        if (!TFvIsCharMatchFormat(m_masks[std::size_t(p)], s[next]))
            return false;
        ++next;
    }
    if (landed != nullptr)
        *landed = int(next);
    return true;
}

void ValidateFormat::mergeFrom(const std::string& s, int start)
{
    std::size_t next = 0;
    for (int p = std::max(start, 0); p < positions(); ++p) {
        if (!isInputPosition(p))
            continue;
        // Positions after the end of s are cleared, which removes the old tail when the text gets
        // shorter.
        m_input[std::size_t(p)] = next < s.size() ? s[next++] : '\0';
    }
    refreshText();
}

// Gives the caret place just after the n-th input position from start. In "(###) ###-####" from 1,
// n = 3 gives 4 and n = 4 gives 7, past the literals; if there are too few positions, it gives the
// line's end.
int ValidateFormat::afterInputPosition(int start, int n) const
{
    int p = std::max(start, 0);
    for (; p < positions(); ++p)
        if (isInputPosition(p) && --n == 0)
            return p + 1;
    return p;
}

void ValidateFormat::refreshText()
{
    m_text = m_template;
    for (int p = 0; p < positions(); ++p)
        if (isOccupied(p))
            m_text[std::size_t(p)] = m_input[std::size_t(p)];
}

bool ValidateFormat::setInput(std::string_view text)
{
    std::string s(text);
    if (!matchFrom(s, 0, nullptr))
        return false;
    mergeFrom(s, 0);
    return true;
}

void ValidateFormat::setText(std::string_view text)
{
    if (text.empty()) {
        std::fill(m_input.begin(), m_input.end(), '\0');
        refreshText();
        return;
    }
    bool fitting = true;
    for (int p = 0; p < positions(); ++p) {
        if (!isInputPosition(p))
            continue;
        // Text is read by column, unlike setInput, which packs characters together: in "(555) 123"
        // the 1 at index 6 goes to position 6, and characters at literal columns are not compared.
        // After the first missing or unfit character, the remaining input positions get kFvEmpty.
        char c = std::size_t(p) < text.size() ? text[std::size_t(p)] : '\0';
        fitting = fitting && c != '\0' && TFvIsCharMatchFormat(m_masks[std::size_t(p)], c);
        m_input[std::size_t(p)] = fitting ? c : kFvEmpty;
    }
    refreshText();
}

FvChange ValidateFormat::typeChar(char c, FvSelection selection)
{
    if (!hasFormat() || isControl(static_cast<unsigned char>(c)))
        return {};
    int start = std::clamp(std::min(selection.start, selection.end), 0, positions());
    int end = std::clamp(std::max(selection.start, selection.end), 0, positions());
    // An earlier free input position takes the character instead, so typing leaves no gap: with
    // nothing typed in "(###) ###-####", a caret at 9 still fills position 1.
    for (int p = 0; p < start; ++p)
        if (isInputPosition(p) && !isOccupied(p)) {
            start = p;
            break;
        }
    while (start < positions() && !isInputPosition(start))
        ++start;
    if (start >= positions())
        return {};
    end = std::max(end, start);
    // Overwriting is treated as replacing a selection of one position, so the character at start
    // drops out of the rest.
    if (!m_insertMode && end == start)
        end = start + 1;
    const std::string rest = typedFrom(end);
    if (m_insertMode) {
        int before = 0;
        int inside = 0;
        for (int p = 0; p < end && p < positions(); ++p)
            (p < start ? before : inside) += isOccupied(p) ? 1 : 0;
        if (before + 1 + int(rest.size()) - inside > m_maskCount)
            return {};
    }
    std::string s = std::string(1, c) + rest;
    if (!matchFrom(s, start, nullptr))
        return {};
    mergeFrom(s, start);
    return {true, start + 1};
}

FvChange ValidateFormat::deleteSelection(FvSelection selection, FvDeleteKey key)
{
    if (!hasFormat())
        return {};
    int start = std::clamp(std::min(selection.start, selection.end), 0, positions());
    int end = std::clamp(std::max(selection.start, selection.end), 0, positions());
    // Without a selection, the nearest occupied position in the key's direction is deleted, across
    // literals. In "(555) 1", Backspace at 6 passes 5 and 4, removes the 5 at 3, and the 1 moves
    // into its place.
    if (start == end) {
        int p = -1;
        if (key == FvDeleteKey::Backspace) {
            for (int q = start - 1; q >= 0 && p < 0; --q)
                p = isOccupied(q) ? q : -1;
        } else {
            for (int q = start; q < positions() && p < 0; ++q)
                p = isOccupied(q) ? q : -1;
        }
        if (p < 0)
            return {};
        start = p;
        end = p + 1;
    }
    bool any = false;
    for (int p = start; p < end; ++p)
        any = any || isOccupied(p);
    if (!any)
        return {};
    std::string rest = typedFrom(end);
    // Closing the gap puts the later characters under other masks. With "#@" holding "1a",
    // deleting the 1 is refused because 'a' does not fit '#'.
    if (!matchFrom(rest, start, nullptr))
        return {};
    mergeFrom(rest, start);
    return {true, start};
}

FvChange ValidateFormat::paste(std::string_view clipboard, FvSelection selection)
{
    if (!hasFormat())
        return {};
    const std::string_view clip = clipboard.substr(0, std::min(clipboard.size(), kPasteLimit));
    const int selStart = std::clamp(std::min(selection.start, selection.end), 0, positions());
    const int selEnd = std::clamp(std::max(selection.start, selection.end), 0, positions());
    int start = selStart;
    for (int p = 0; p < start; ++p)
        if (isInputPosition(p) && !isOccupied(p)) {
            start = p;
            break;
        }
    const bool fromEnd = m_insertMode && selStart == selEnd;
    std::string s = std::string(clip) + typedFrom(fromEnd ? selEnd : selStart);
    int landed = 0;
    // Clipboard text must fit the masks as it stands, since literals in it are not skipped:
    // "(555)" fails on '#' at its bracket.
    if (!matchFrom(s, start, &landed))
        return {};
    // landed also counts the characters moved along behind the clipboard text, so it is capped to
    // place the caret after the pasted part. Zero means an empty clipboard or no input position
    // left.
    const int pasted = std::min(landed, int(clip.size()));
    if (pasted == 0)
        return {};
    mergeFrom(s, start);
    return {true, afterInputPosition(start, pasted)};
}

LRESULT TFvProcessMessage(ValidateFormat& format, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handled before the hasFormat check, because it is the one message that has to work while no
    // format is set.
    if (message == FVM_SETFORMAT) {
        const char* text = pointer<const char>(lParam);
        if (text == nullptr)
            return TR_INVALID;
        return format.setFormat(text);
    }
    if (!format.hasFormat())
        return TR_INVALID;
    switch (message) {
    case FVM_GETINPUTCOUNT: {
        // The caller's variable must be 16 bits wide, as exactly two bytes are written.
        auto* count = pointer<std::int16_t>(lParam);
        if (count == nullptr)
            return TR_INVALID;
        *count = std::int16_t(format.inputCount());
        return TR_DONE;
    }
    case FVM_GETINPUT:
        return copyOut(format.input(), wParam, lParam);
    case FVM_SETINPUT: {
        const char* text = pointer<const char>(lParam);
        if (text == nullptr)
            return TR_INVALID;
        return format.setInput(text) ? TR_DONE : FVR_NOMATCH;
    }
    case FVM_GETFORMAT:
        return copyOut(format.format(), wParam, lParam);
    default:
        return TR_INVALID;
    }
}

} // namespace kstable
