// Pastes clipboard text (and types and deletes between pastes) through a validation format. The
// input is the format up to the first newline, then steps: one byte picks the step, two bytes the
// selection, and a paste takes a length byte and that many bytes of text. After every step the
// shown line must keep its literals, the typed characters must be the filled input positions, and
// the caret must stay on the line.
#include "table/validate_mask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkLine(const kstable::ValidateFormat& f, const std::string& blank)
{
    const std::string& text = f.text();
    check(int(text.size()) == f.positions());
    std::string typed;
    for (int p = 0; p < f.positions(); ++p) {
        const char shown = text[std::size_t(p)];
        if (!f.isInputPosition(p))
            check(shown == blank[std::size_t(p)]);
        else if (shown != kstable::kFvEmpty)
            typed.push_back(shown);
    }
    check(typed == f.input());
    check(f.inputCount() <= f.maskCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    kstable::ValidateFormat f;
    if (f.setFormat(input.substr(0, newline)) != 0)
        return 0;
    const std::string blank = f.text();
    checkLine(f, blank);
    std::size_t at = newline + 1;
    while (at + 3 <= size) {
        const std::uint8_t step = data[at];
        const kstable::FvSelection selection{int(data[at + 1] % 96) - 8, int(data[at + 2] % 96) - 8};
        at += 3;
        kstable::FvChange change;
        switch (step % 6) {
        case 0: {
            const std::size_t length = at < size ? std::min<std::size_t>(data[at], size - at - 1) : 0;
            change = f.paste(input.substr(std::min(at + 1, size), length), selection);
            at += 1 + length;
            break;
        }
        case 1:
            change = f.typeChar(char(step >> 1), selection);
            break;
        case 2:
            change = f.deleteSelection(selection, kstable::FvDeleteKey::Backspace);
            break;
        case 3:
            change = f.deleteSelection(selection, kstable::FvDeleteKey::Delete);
            break;
        case 4:
            f.toggleInsertMode();
            break;
        case 5:
            f.setText(f.text().substr(std::size_t(step >> 3) % (f.text().size() + 1)));
            break;
        }
        if (change.done)
            check(change.caret >= 0 && change.caret <= f.positions());
        checkLine(f, blank);
    }
    return 0;
}
