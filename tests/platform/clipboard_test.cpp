// The clipboard's data: the lazy picture forms, what a paste reads, the metafile's declared size and
// the PNG form's resolution.
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts the forms it renders; `available` stands for the chart being as it was copied.
class FakePicture final : public PictureSource {
public:
    explicit FakePicture(bool& available, std::vector<PictureForm>& rendered)
        : m_available(available), m_rendered(rendered)
    {
    }
    bool isAvailable() const override { return m_available; }
    QByteArray render(PictureForm form) override
    {
        m_rendered.push_back(form);
        return form == PictureForm::Svg ? QByteArray() : QByteArray(MimeTypeOf(form));
    }

private:
    bool& m_available;
    std::vector<PictureForm>& m_rendered;
};

std::vector<std::uint8_t> PlaceableHeader(int left, int top, int right, int bottom, int unitsPerInch)
{
    std::vector<std::uint8_t> file(40, 0);
    const int words[] = {0xCDD7, 0x9AC6, 0, left, top, right, bottom, unitsPerInch, 0, 0};
    for (std::size_t i = 0; i < 10; ++i) {
        file[2 * i] = std::uint8_t(words[i] & 0xFF);
        file[2 * i + 1] = std::uint8_t((words[i] >> 8) & 0xFF);
    }
    return file;
}

int Word(const std::vector<std::uint8_t>& file, std::size_t at)
{
    return file[at] | (file[at + 1] << 8);
}

} // namespace

// Forms are rendered on the first request only, once each; one that came out empty (here SVG) is
// then no longer offered. A changed chart offers only what was rendered before; freezing renders
// the rest while it still can.
TEST(ChartMimeData, RendersEachPictureFormOnceOnRequest)
{
    bool available = true;
    std::vector<PictureForm> rendered;
    ChartMimeData data("outline", std::nullopt, std::make_unique<FakePicture>(available, rendered));
    EXPECT_EQ(data.formats(), (QStringList{MIME_OUTLINE, MIME_WMF, MIME_SVG, MIME_PNG}));
    EXPECT_TRUE(rendered.empty());

    EXPECT_EQ(data.data(MIME_PNG), MIME_PNG);
    EXPECT_EQ(data.data(MIME_PNG), MIME_PNG);
    EXPECT_TRUE(data.data(MIME_SVG).isEmpty());
    EXPECT_EQ(rendered, (std::vector<PictureForm>{PictureForm::Png, PictureForm::Svg}));
    EXPECT_EQ(data.formats(), (QStringList{MIME_OUTLINE, MIME_WMF, MIME_PNG}));

    available = false;
    EXPECT_EQ(data.formats(), (QStringList{MIME_OUTLINE, MIME_PNG}));
    EXPECT_TRUE(data.data(MIME_WMF).isEmpty());
    data.freezePicture();
    EXPECT_EQ(data.renderedForms(), 2);
    EXPECT_EQ(data.pictureSource(), nullptr);

    bool stillAvailable = true;
    std::vector<PictureForm> frozen;
    ChartMimeData other("outline", QByteArray("text"), std::make_unique<FakePicture>(stillAvailable, frozen));
    other.freezePicture();
    stillAvailable = false;
    EXPECT_EQ(frozen.size(), 3u);
    EXPECT_EQ(other.formats(), (QStringList{MIME_OUTLINE, MIME_TEXT, MIME_WMF, MIME_PNG}));
    EXPECT_EQ(other.data(MIME_WMF), MIME_WMF);
}

TEST(ReadPasteData, TakesTheOutlineFormElsePlainTextNeverAPicture)
{
    EXPECT_FALSE(ReadPasteData(nullptr));
    QMimeData picture;
    picture.setData(MIME_PNG, "png");
    picture.setData(MIME_WMF, "wmf");
    EXPECT_FALSE(ReadPasteData(&picture));
    EXPECT_FALSE(CanPaste(&picture));

    QMimeData text;
    text.setData(MIME_TEXT, QByteArray("a\0b", 3));
    const std::optional<PasteData> plain = ReadPasteData(&text);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->bytes, std::string("a\0b", 3)); // the import stops at the zero, not the reader
    EXPECT_FALSE(plain->outline);
    EXPECT_TRUE(CanPaste(&text));

    QMimeData utf8;
    utf8.setData(MIME_TEXT_UTF8, "Zo\xC3\xAB");
    EXPECT_TRUE(CanPaste(&utf8));
    EXPECT_EQ(ReadPasteData(&utf8)->bytes, "Zo\xC3\xAB");

    text.setData(MIME_OUTLINE, "outline");
    const std::optional<PasteData> outline = ReadPasteData(&text);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->bytes, "outline");
    EXPECT_TRUE(outline->outline);
}

// The header's units per inch make the picture measure the extent; the checksum follows. Rows: a
// picture that fits (the recorder's own LPI stays), a 30 x 20 inch chart at 96 LPI (extent 76200 x
// 50800 divided by k = 7, so 7 times the units per inch), a tall one measured by its height, and one
// whose coordinates the recorder already divided by 2 (48 units per inch).
TEST(SetPlaceableExtent, DeclaresThePictureAtTheClipboardsExtent)
{
    struct Case {
        const char* name;
        int left, top, right, bottom, unitsPerInch;
        WSize extent;
        int expected;
    };
    const Case cases[] = {
        {"fits", 0, 0, 960, 480, 96, {25400, 12700}, 96},
        {"thirtyByTwentyInches", 0, 0, 2880, 1920, 96, {76200 / 7, 50800 / 7}, 672},
        {"tallByHeight", -10, -20, 86, 940, 96, {2540, 25400}, 96},
        {"recorderHalved", 0, 0, 20000, 1000, 48, {1058333 / 105, 52916 / 105}, 5040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> file = PlaceableHeader(c.left, c.top, c.right, c.bottom, c.unitsPerInch);
        SetPlaceableExtent(file, c.extent);
        EXPECT_EQ(Word(file, 14), c.expected);
        int checksum = 0;
        for (std::size_t at = 0; at < 20; at += 2)
            checksum ^= Word(file, at);
        EXPECT_EQ(Word(file, 20), checksum);
    }
    std::vector<std::uint8_t> shortFile(10, 0);
    SetPlaceableExtent(shortFile, {100, 100});
    EXPECT_EQ(shortFile, std::vector<std::uint8_t>(10, 0));
}

// Sides are the picture's units at the resolution plus the edge pixel, within 8192 each and 2^24
// pixels in all.
TEST(ClipboardPngDpi, KeepsTheChartsScaleUntilTheImageWouldBeTooLarge)
{
    struct Case {
        const char* name;
        WSize picture;
        std::optional<int> dpi;
    };
    const Case cases[] = {
        {"small", {800, 600}, 96},          {"sideAtLimit", {8191, 100}, 96},
        {"sideOverLimit", {8192, 100}, 48}, {"areaOverLimit", {5000, 5000}, 48},
        {"wide", {250000, 2000}, 3},        {"tooLargeEvenAtOneDpi", {1000000, 100}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardPngDpi(c.picture, 96), c.dpi);
    }
}
