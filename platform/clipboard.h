#pragma once
#include "model/geometry.h"

#include <QByteArray>
#include <QMimeData>
#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The clipboard forms of a chart. The outline text keeps levels, layouts and marks (Windows-1252
// bytes, ended with a zero byte); plain text is UTF-8 without a zero byte, which other programs
// would show; the picture of the whole chart comes in three forms so that every receiver finds one
// it reads.
inline constexpr const char* MIME_OUTLINE = "application/x-orvanelle-outline-text";
inline constexpr const char* MIME_TEXT = "text/plain";
// How some programs name plain text when they offer it only as UTF-8; read like text/plain.
inline constexpr const char* MIME_TEXT_UTF8 = "text/plain;charset=utf-8";
inline constexpr const char* MIME_WMF = "image/x-wmf";
inline constexpr const char* MIME_SVG = "image/svg+xml";
inline constexpr const char* MIME_PNG = "image/png";

enum class PictureForm : std::uint8_t { Wmf, Svg, Png };
inline constexpr std::array<PictureForm, 3> PICTURE_FORMS{PictureForm::Wmf, PictureForm::Svg,
                                                          PictureForm::Png};
const char* MimeTypeOf(PictureForm form);

// Makes the picture forms of a copied chart when a receiver asks for one. It stays available only
// while the chart is as it was copied: a picture rendered later would show a different chart.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // False once the chart has changed since the copy (or is gone).
    virtual bool isAvailable() const = 0;
    // The form's bytes; empty when it cannot be made. Called only while available.
    virtual QByteArray render(PictureForm form) = 0;
};

// What Copy puts on the clipboard: the outline text and plain text at once, the picture only when a
// receiver asks for it (rendered once per form, then kept). Qt deletes it when another owner takes
// the clipboard.
class ChartMimeData final : public QMimeData {
    Q_OBJECT
public:
    // outline: written as given (terminator included); text: nullopt offers no plain text; picture:
    // null offers no picture.
    ChartMimeData(const QByteArray& outline, const std::optional<QByteArray>& text,
                  std::unique_ptr<PictureSource> picture);
    ~ChartMimeData() override;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The source the picture is rendered from, null when none is offered or it has been frozen.
    const PictureSource* pictureSource() const { return m_picture.get(); }
    // Renders every picture form not rendered yet while the source is available, then lets go of
    // the source: the forms stay as they are now. Used before the chart changes or closes.
    void freezePicture();
    // Picture forms rendered so far (tests and benchmarks tell laziness by it).
    int renderedForms() const { return m_renderedCount; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    // The bytes of a picture form, rendering it when first asked; nullopt when it is not offered.
    std::optional<QByteArray> picture(PictureForm form) const;

    mutable std::unique_ptr<PictureSource> m_picture;
    mutable std::array<std::optional<QByteArray>, PICTURE_FORMS.size()> m_rendered;
    mutable int m_renderedCount = 0;
};

// The data a paste reads: the outline form when there is one, else plain text as the clipboard holds
// it (UTF-8 or Latin-1).
struct PasteData {
    std::string bytes;
    bool outline = false; // Windows-1252 outline text; else plain text of unknown encoding
};
// Null data, or data with neither form, give nullopt: a picture alone cannot be pasted.
std::optional<PasteData> ReadPasteData(const QMimeData* data);
bool CanPaste(const QMimeData* data);

// The program's side of the platform clipboard: set up once at start-up, it follows the clipboard's
// changes so that the paste enablers need not ask the owner (another process on X11) at every idle
// turn, and it keeps track of the data this program put there.
class ChartClipboard final : public QObject {
    Q_OBJECT
public:
    // The start-up step: null when the platform offers no clipboard. Needs a QGuiApplication.
    static std::unique_ptr<ChartClipboard> open();

    // The clipboard holds data a paste reads; follows QClipboard::dataChanged.
    bool canPaste() const { return m_canPaste; }
    std::optional<PasteData> pasteData() const;
    // Puts the data on the clipboard, which takes it.
    void setData(ChartMimeData* data);
    // The data this program put there last, while it is still there; null otherwise.
    ChartMimeData* ownData() const { return m_own.data(); }

signals:
    // The clipboard's content changed (from this or another program).
    void changed();

private:
    ChartClipboard();
    void follow();

    QPointer<ChartMimeData> m_own;
    bool m_canPaste = false;
};

// The placeable metafile file as the clipboard offers it: the header's units per inch are set so that
// the picture measures `extent` (hundredths of a millimetre, himetricSize), which shrinks a large
// picture the same way on every receiver. Leaves a file too short for the header alone.
void SetPlaceableExtent(std::vector<std::uint8_t>& file, WSize extent);

// The resolution of the PNG form: the chart's own (lpi) while the image stays within the pixel limits
// a receiver can take, else lpi divided (truncating) by the smallest integer that brings it within
// them; nullopt when not even 1 dot per inch would.
inline constexpr int PNG_MAX_SIDE = 8192;
inline constexpr std::int64_t PNG_MAX_PIXELS = std::int64_t{1} << 24;
std::optional<int> ClipboardPngDpi(WSize picture, int lpi);
