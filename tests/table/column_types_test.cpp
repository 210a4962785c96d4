// Fields to text and back for every column type, and the date and time pictures.
#include "fake_table_host.h"
#include "table_test_support.h"

#include "table/column_types.h"
#include "table/table_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace kstable;

namespace {

// One column of the given type over the first `size` bytes of a 16-byte record.
class ColumnTypes : public ::testing::Test {
protected:
    // A new host is made on each call because a table accepts its configuration only once. The log
    // is cleared first, so it holds what happens from the configuration onwards.
    void configure(std::uint16_t type, std::uint16_t size)
    {
        NotificationLog::reset();
        host = std::make_unique<FakeTableHost>();
        // Kept as a member, since the configuration points to it and does not contain it. The
        // column starts at offset 0, so the tests can look at the field at the start of the
        // record.
        column = MakeColumn(type, TCK_DISPLAY, 0, size);
        TABLECONFIG config = MakeConfig(0, 10);
        config.recordSize = 16;
        config.columnCount = 1;
        config.columns = &column;
        ASSERT_EQ(host->send(TM_CONFIGURE, 0, LPARAM(&config)), TR_DONE);
    }
    std::string text()
    {
        // The size of 64 is passed on to the host for custom fields, and the custom-field test
        // expects that very number.
        char buffer[64];
        return TColData2Str(host->table(), *host, host->table().columns[0], 0, record, buffer, sizeof buffer);
    }
    void store(const char* value) { TStr2ColData(host->table(), *host, 0, record, value); }
    template <class T>
    T field()
    {
        T value{};
        // Copying the bytes out reads a value of any width from the byte array without alignment
        // or aliasing trouble.
        std::memcpy(&value, record, sizeof value);
        return value;
    }

    std::unique_ptr<FakeTableHost> host;
    TABLECOLUMN column{};
    std::byte record[16 + 12] = {};
};

// Takes calendar numbers and converts them to the offsets of std::tm, which counts years from 1900
// and months from 0: March 1995 becomes 95 and 2. The weekday and day of the year stay 0.
std::tm Time(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

} // namespace

TEST_F(ColumnTypes, NumbersAreParsedAndClampedToTheirType)
{
    struct Case {
        const char* name;
        std::uint16_t type;
        const char* text;
        std::int64_t stored;
        const char* shown;
    };
    // Parsing skips leading blanks, takes a sign and stops at the first character that is no
    // digit, so " \t-12x" gives -12. Results outside the type go to its nearest limit: 40000
    // becomes 32767 for 16 signed bits, and -5 becomes 0 for an unsigned field. Even thirty digits
    // end at the upper limit and do not wrap.
    const Case cases[] = {
        {"blanksSignAndTrailingText", TCT_INT, " \t-12x", -12, "-12"},
        {"noDigits", TCT_INT, "abc", 0, "0"},
        {"int16Above", TCT_INT, "40000", 32767, "32767"},
        {"int16Below", TCT_INT, "-40000", -32768, "-32768"},
        {"uint16Negative", TCT_UINT, "-5", 0, "0"},
        {"uint16Above", TCT_UINT, "70000", 65535, "65535"},
        {"int32Above", TCT_LONG, "9999999999", 2147483647, "2147483647"},
        {"uint32Largest", TCT_ULONG, "+4294967295", 4294967295, "4294967295"},
        {"uint32HugeText", TCT_ULONG, "123456789012345678901234567890", 4294967295, "4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.type, c.type == TCT_INT || c.type == TCT_UINT ? 2 : 4);
        // Cleared between cases, so neither an old value nor a stray byte can decide the next
        // result.
        std::memset(record, 0, sizeof record);
        store(c.text);
        // Wide enough for both -32768 and 4294967295, so signed and unsigned fields can share one
        // comparison. The switch reads each field with its own width and sign.
        std::int64_t stored = 0;
        switch (c.type) {
        case TCT_INT:
            stored = field<std::int16_t>();
            break;
        case TCT_UINT:
            stored = field<std::uint16_t>();
            break;
        case TCT_LONG:
            stored = field<std::int32_t>();
            break;
        default:
            stored = field<std::uint32_t>();
            break;
        }
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(text(), c.shown);
        // Byte 4 is the first one after a four-byte field, the widest used here.
        EXPECT_EQ(record[4], std::byte{0}) << "nothing beyond the field";
    }
}

TEST_F(ColumnTypes, TextIsCutToTheFieldAndTerminatedWhenShorter)
{
    configure(TCT_TEXT, 4);
    // The filler shows which bytes a store leaves alone. After "ab" and its terminator, the fourth
    // byte is still 'x'.
    std::memset(record, 'x', sizeof record);
    store("ab");
    EXPECT_EQ(std::memcmp(record, "ab\0x", 4), 0);
    EXPECT_EQ(text(), "ab");
    store("abcdef");
    EXPECT_EQ(std::memcmp(record, "abcdx", 5), 0) << "a full field has no terminator";
    // With no terminator in the field, reading has to stop at the field's size of 4. Otherwise the
    // filler behind it would appear in the text.
    EXPECT_EQ(text(), "abcd");
}

TEST_F(ColumnTypes, CustomFieldsGoToTheHostEvenWhileBusy)
{
    configure(TCT_CUSTOM, 4);
    // Raising busy by hand imitates a call made while a message is being handled. Conversion of
    // custom fields must still notify the host then, because the table itself does not know their
    // format.
    ++host->table().busy; // as inside a table message
    text();
    store("7");
    --host->table().busy;
    EXPECT_EQ(NotificationLog::codes(), (std::vector<std::uint16_t>{TN_FORMATCELL, TN_PARSECELL}));
    // 64 << 16 also leaves the low word at 0, the number of the only column.
    EXPECT_EQ(NotificationLog::log()[0].a, 64 << 16)
        << "column 0 in the low word, buffer size in the high word";
}

TEST_F(ColumnTypes, MarksAndBitmapsHaveNoText)
{
    for (std::uint16_t type : {TCT_BITMAP, TCT_RADIO, TCT_RADIOTOGGLE, TCT_CHECK, TCT_CHECKTOGGLE}) {
        SCOPED_TRACE(type);
        configure(type, 2);
        // A nonzero mark is set first, so that a text of "0" written by mistake would show as a
        // change.
        record[0] = std::byte{1};
        EXPECT_EQ(text(), "");
        store("0");
        EXPECT_EQ(record[0], std::byte{1}) << "text does not change the field";
    }
}

TEST(DatePicture, FieldsFollowThePictureAndItsFirstLetter)
{
    struct Case {
        const char* picture;
        const char* expected;
    };
    // A doubled letter pads to two digits and a single one does not, so the same day gives 07 or
    // 7. Four y's give the full year and two its last digits. The separators are copied from the
    // picture.
    const Case cases[] = {
        {"dd.MM.yyyy", "07.03.1995"}, {"yy/M/d", "95/3/7"},         {"MM/dd/yy", "03/07/95"},
        {"d-m-yyyy", "7-3-1995"},     {"yyyy-MM-dd", "1995-03-07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        TIntlSettings settings;
        settings.sShortDate = c.picture;
        EXPECT_EQ(TFormatDate(Time(1995, 3, 7, 0, 0, 0), settings), c.expected);
    }
}

TEST(TimeFormat, ClockSuffixAndLeadingZero)
{
    struct Case {
        const char* name;
        int iTime, iTLZero, hour, minute, second;
        const char* expected;
    };
    // With iTime 0 the hour is reduced to twelve hours, so 13 becomes 1, but midnight stays 0 and
    // is not shown as 12. With iTime 1 the hour is kept and the suffix is PM even at 9 in the
    // morning. iTLZero 1 pads the hour to two digits.
    const Case cases[] = {
        {"afternoon12h", 0, 0, 13, 5, 9, "1:05:09 PM"},
        {"midnight12h", 0, 0, 0, 30, 0, "0:30:00 AM"},
        {"noon12h", 0, 0, 12, 0, 0, "12:00:00 PM"},
        {"morning24hLeadingZero", 1, 1, 9, 5, 0, "09:05:00 PM"},
        {"evening24h", 1, 0, 21, 15, 30, "21:15:30 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, so the separators and suffixes are the defaults of
        // TIntlSettings.
        TIntlSettings settings;
        settings.iTime = c.iTime;
        settings.iTLZero = c.iTLZero;
        EXPECT_EQ(TFormatTime(Time(1995, 3, 7, c.hour, c.minute, c.second), settings), c.expected);
    }
}
