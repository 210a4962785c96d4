/*
 * Builds table configurations whose callback writes into one process-wide log. MakeConfig ties
 * together the static font, the static columns and NotificationLog::callback, and
 * MakeVirtualConfig adjusts that result for a table that fetches its rows. A fetch is answered
 * with MakeRecord, so a test can predict the contents of a row from its number. The log and the
 * reply function outlive a single test, so a test that reads them calls reset() first.
 */
#pragma once
// Records, columns, configurations and a notification recorder shared by the table tests.
#include "table/kstable_types.h"

#include <QFont>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

// The test record: a name and a number, 12 bytes.
struct TestRecord {
    char name[8];
    std::int32_t value;
};

inline TestRecord MakeRecord(std::int32_t value)
{
    TestRecord r{};
    // The remainder keeps the text within the 8 bytes: the longest result, "r-99999", has 7
    // characters plus the terminator.
    std::snprintf(r.name, sizeof r.name, "r%d", int(value % 100000));
    r.value = value;
    return r;
}

inline TABLECOLUMN MakeColumn(std::uint16_t type, std::uint16_t kind, std::uint16_t offset,
                              std::uint16_t size)
{
    TABLECOLUMN c{};
    c.type = type;
    c.kind = kind;
    c.width = 10;
    c.visible = 1;
    c.offset = offset;
    c.size = size;
    std::strcpy(c.title, "Column");
    return c;
}

struct Notification {
    std::uint16_t code;
    std::int64_t a;
    std::int64_t b;
    bool operator==(const Notification&) const = default;
};

// Every notification of every table goes here; `answer` decides the reply (0 by default). A
// TN_FETCHREC fills the record with its row number.
struct NotificationLog {
    static std::vector<Notification>& log()
    {
        static std::vector<Notification> s_log;
        return s_log;
    }
    static std::function<std::uint32_t(HWND, std::uint16_t, std::uintptr_t, std::uintptr_t)>& answer()
    {
        static std::function<std::uint32_t(HWND, std::uint16_t, std::uintptr_t, std::uintptr_t)> s_answer;
        return s_answer;
    }
    static std::uint32_t callback(HWND table, std::uint16_t code, std::uintptr_t a, std::uintptr_t b,
                                  std::uintptr_t c)
    {
        // Going through intptr_t keeps the sign, so a negative argument is logged as a negative
        // number.
        log().push_back({code, std::int64_t(std::intptr_t(a)), std::int64_t(std::intptr_t(b))});
        if (answer()) {
            // A nonzero reply ends the call here, so a refused TN_FETCHREC leaves the record
            // buffer untouched.
            if (std::uint32_t refuse = answer()(table, code, a, b))
                return refuse;
        }
        if (code == TN_FETCHREC) {
            const TestRecord r = MakeRecord(std::int32_t(a));
            std::memcpy(reinterpret_cast<void*>(c), &r, sizeof r);
        }
        return 0;
    }
    static void reset()
    {
        log().clear();
        answer() = nullptr;
    }
    static std::vector<std::uint16_t> codes()
    {
        std::vector<std::uint16_t> out;
        for (const Notification& n : log())
            out.push_back(n.code);
        return out;
    }
};

inline const QFont* TestFont()
{
    // Built on the first call and not at program start, because a QFont needs the application
    // object to exist.
    static const QFont s_font;
    return &s_font;
}

// Two columns over TestRecord: the name (text, editable) and the value (long).
inline const TABLECOLUMN* TestColumns()
{
    // Offsets and sizes mirror TestRecord: name takes bytes 0 to 7, value bytes 8 to 11. Change
    // them together.
    static const TABLECOLUMN s_columns[2] = {MakeColumn(TCT_TEXT, TCK_EDIT, 0, 8),
                                             MakeColumn(TCT_LONG, TCK_DISPLAY, 8, 4)};
    return s_columns;
}

inline TABLECONFIG MakeConfig(std::uint16_t flags, std::int32_t maxRows)
{
    TABLECONFIG c{};
    c.flags = flags;
    c.font = TestFont();
    c.dataSize = 1000;
    c.callback = &NotificationLog::callback;
    c.maxRows = maxRows;
    c.recordSize = sizeof(TestRecord);
    c.columnCount = 2;
    c.columns = TestColumns();
    return c;
}

inline TABLECONFIG MakeVirtualConfig(std::int32_t capacity, std::int32_t rows, std::int32_t firstRow = 0)
{
    TABLECONFIG c = MakeConfig(TCF_VIRTUAL, 32000);
    // Turns a capacity in records into bytes: 200 records of 12 bytes give 2400.
    c.dataSize = capacity * std::int32_t(sizeof(TestRecord));
    c.initialRows = rows;
    c.firstRow = firstRow;
    return c;
}
