#pragma once
// Arrangements written as text for tests: "Z" zone end, "L" line end, "G" next group, "H" hidden
// marker, numbers for field codes. "Z Z G 0 L Z Z Z" is field 0 alone in the centre group of
// zone 2.
#include "model/wlayout.h"

#include <sstream>
#include <string>
#include <vector>

inline std::string Words(const WLayout& layout)
{
    if (!layout.m_arrangement)
        return "(none)";
    std::string text;
    for (std::int16_t w : *layout.m_arrangement) {
        if (!text.empty())
            text += ' ';
        switch (w) {
        case AR_ZONE_END:
            text += 'Z';
            break;
        case AR_LINE_END:
            text += 'L';
            break;
        case AR_NEXT_GROUP:
            text += 'G';
            break;
        case AR_HIDDEN:
            text += 'H';
            break;
        default:
            text += std::to_string(w);
        }
    }
    return text;
}

inline void SetWords(WLayout& layout, const std::string& text)
{
    std::vector<std::int16_t> words;
    std::istringstream in(text);
    for (std::string t; in >> t;) {
        if (t == "Z")
            words.push_back(AR_ZONE_END);
        else if (t == "L")
            words.push_back(AR_LINE_END);
        else if (t == "G")
            words.push_back(AR_NEXT_GROUP);
        else if (t == "H")
            words.push_back(AR_HIDDEN);
        else
            words.push_back(static_cast<std::int16_t>(std::stoi(t)));
    }
    layout.m_arrangement = std::move(words);
    layout.recountZoneLines();
}

inline WLayout LayoutOf(const std::string& text)
{
    WLayout layout;
    SetWords(layout, text);
    return layout;
}
