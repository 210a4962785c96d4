#pragma once
// A TableHost without widgets: scroll bars as numbers, a fixed font, and a log of repaints.
#include "table/table_host.h"
#include "table/table_messages.h"

#include <algorithm>
#include <array>
#include <cstdint>

struct FakeBar {
    int pos = 0;
    int max = 0;
    bool enabled = true;
};

class FakeTableHost : public kstable::TableHost {
public:
    // Rows of 20 pixels (font height 16): a cell area of `visibleRows` rows below the header.
    explicit FakeTableHost(int visibleRows = 10) : m_visibleRows(visibleRows) {}

    FakeBar& bar(int id) { return m_bars[std::size_t(id - TID_VSCROLL)]; }

    HWND window() override { return nullptr; }
    int scrollPos(int id) override { return bar(id).pos; }
    int scrollMax(int id) override { return bar(id).max; }
    void setScrollPos(int id, int pos) override { bar(id).pos = std::clamp(pos, 0, bar(id).max); }
    void setScrollRange(int id, int max, bool enabled) override
    {
        bar(id).max = max;
        bar(id).enabled = enabled;
        bar(id).pos = std::clamp(bar(id).pos, 0, max);
    }
    void invalidateRows(std::int32_t, std::int32_t) override { ++invalidations; }
    void invalidateCell(int, std::int32_t) override { ++invalidations; }
    void invalidateAll() override { ++invalidations; }
    void updateNow() override {}
    bool measureFont(const QFont*, int* height, int* averageWidth) override
    {
        *height = 16;
        *averageWidth = 8;
        return true;
    }
    int screenHeight() override { return 600; }
    HWND childWindow(int) override { return nullptr; }
    void enableSizeBox(bool) override {}
    // A client area 400 pixels wide whose cell area holds exactly `visibleRows` rows of 20 pixels.
    void layoutChildren() override;

    // Sends a table message to the table this host shows.
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return kstable::TProcessTableMessage(state, *this, message, wParam, lParam);
    }
    kstable::TableBlock& table() { return *state.block; }

    kstable::TableWindowState state;
    int invalidations = 0;

private:
    std::array<FakeBar, 5> m_bars{};
    int m_visibleRows;
};
