#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <string>
#include <string_view>
#include <vector>

namespace kstable {

// Answer of FVM_SETFORMAT when the format has too many mask characters.
inline constexpr int FVR_TOOMANYMASKS = 1;
// Answer of FVM_SETINPUT when a character does not fit its position.
inline constexpr LRESULT FVR_NOMATCH = 8;

// Mask characters of a format, in the library's order; "^" escapes the next format character and
// "_" is what an empty input position shows. Any other character is a literal.
inline constexpr char kFvFormatChars[] = "#@$!%|?&^_";
inline constexpr char kFvEscape = '^';
inline constexpr char kFvEmpty = '_';
inline constexpr int kFvMaxMaskChars = 79;

// A selection of the shown line in positions (one character per position); start may exceed end,
// and both are clamped to the line.
struct FvSelection {
    int start = 0;
    int end = 0;
};

// The outcome of an edit through the mask: when `done`, the line changed and the caret goes to
// `caret`; otherwise nothing changed (a refused keystroke or paste beeps).
struct FvChange {
    bool done = false;
    int caret = 0;
};

enum class FvDeleteKey { Backspace, Delete };

// TFvIsFormatChar: one of "#@$!%|?&^_".
KSTABLE_EXPORT bool TFvIsFormatChar(char c);
// TFvIsCharMatchFormat: whether c may stand at a position of mask character `mask`, and c converted
// as the mask stores it ("$" "|" lower case, "!" "?" upper case; only A–Z and a–z change). Letters
// and digits are those of Windows-1252. "&" takes every character but control characters, so that
// every filled position shows something.
KSTABLE_EXPORT bool TFvIsCharMatchFormat(char mask, char& c);

// The format state of one validation edit: the format, the line of positions it shows, and per
// input position the character typed there. Plain bytes (Windows-1252); the edit widget only
// forwards keys, clipboard text and messages and shows text().
//
// Invariant, kept by every edit: the positions holding a character (occupied) come first among
// the input positions; typing, deleting and pasting never leave a gap before a filled position.
// A text assignment may fill positions with "_" (occupied, but not typed): the input reads past them.
class KSTABLE_EXPORT ValidateFormat {
public:
    // TFvSetNewFormat. "" removes the format. → 0, or FVR_TOOMANYMASKS when the format has 80 or more mask
    // characters (the old format stays). The insert mode is kept; the line becomes the template.
    // A "^" at the very end has nothing to escape and is a literal itself.
    int setFormat(std::string_view format);
    bool hasFormat() const { return !m_format.empty(); }
    const std::string& format() const { return m_format; }
    // The line as shown: the input character, or "_" where empty, at each input position; the
    // literal at each literal position.
    const std::string& text() const { return m_text; }
    int positions() const { return int(m_masks.size()); }
    int maskCount() const { return m_maskCount; }
    bool isInputPosition(int position) const;
    int firstInputPosition() const; // positions() when there is none

    bool insertMode() const { return m_insertMode; }
    void toggleInsertMode() { m_insertMode = !m_insertMode; }

    // TFvGetInputCharCount: input positions holding a typed character (not "_", not empty).
    int inputCount() const;
    // TFvGetInputCharStr: those characters in order.
    std::string input() const;
    // FVM_SETINPUT: the text is matched against the input positions from the first (literals are
    // not part of it; characters beyond the last position are ignored). On a match the positions
    // take it and the rest become empty → true; false leaves everything unchanged.
    bool setInput(std::string_view text);
    // WM_SETTEXT (TFvSetUserStr): text in shown form, literals included. "" shows the template and
    // empties every input position. Otherwise each input position takes the text's character when
    // it fits; from the first that does not (or where the text ends) the input positions show "_".
    void setText(std::string_view text);

    // TFvProcessWmChar: typing a character over the selection (control characters are refused). In insert
    // mode the following characters move right and the typing is refused when they would not fit; in
    // overwrite mode an empty selection takes the character at the caret.
    FvChange typeChar(char c, FvSelection selection);
    // TFvDeleteHilite: Backspace and Delete. An empty selection takes the nearest filled input
    // position before the caret (Backspace) or at or after it (Delete). The characters after the
    // selection move left to its start; refused when they would not fit there.
    FvChange deleteSelection(FvSelection selection, FvDeleteKey key);
    // TFvProcessWmPaste: up to 80 characters of clipboard text at the selection start. The typed
    // characters after the selection end (insert mode, empty selection) or after its start
    // (otherwise: a selection stays behind the pasted text) follow it. Refused unless every
    // character that lands on a position fits it; characters beyond the last position are dropped.
    // The caret goes after the last pasted character.
    FvChange paste(std::string_view clipboard, FvSelection selection);

private:
    bool isOccupied(int position) const;
    std::string typedFrom(int position) const;
    // TFvIsCharStrMatchFormatStr: converts s in place; false when a character that lands on an input
    // position from `start` does not fit it. Reports how many characters landed.
    bool matchFrom(std::string& s, int start, int* landed) const;
    // TFvMergeCharFormatStr: input positions from `start` take s, then become empty.
    void mergeFrom(const std::string& s, int start);
    // The position after the n-th input position (n ≥ 1) from start.
    int afterInputPosition(int start, int n) const;
    void refreshText();

    std::string m_format;
    std::vector<char> m_masks; // per position: the mask character, or 0 at a literal
    std::string m_template;    // the line with "_" at every input position
    std::vector<char> m_input; // per position: the character there, 0 when empty
    std::string m_text;
    int m_maskCount = 0;
    bool m_insertMode = true;
};

// The FVM_ messages (FVM_GETINPUTCOUNT … FVM_SETFORMAT) on a format state, with their results:
// 0; 4 for a null pointer, a zero buffer size, or (all but FVM_SETFORMAT) no format; FVR_NOMATCH for
// FVM_SETINPUT text that does not fit; 1 for FVM_SETFORMAT with 80 or more mask characters.
// Buffers of FVM_GETINPUT and FVM_GETFORMAT get at most wParam − 1 characters and a terminator.
// Other messages → 4.
KSTABLE_EXPORT LRESULT TFvProcessMessage(ValidateFormat& format, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kstable
