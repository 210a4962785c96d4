/*
 * Carries out Copy, Cut and the three Pastes for one chart document. A copy writes its texts at
 * once but leaves the picture as a source that draws from the live document when a form is
 * requested. That source stops being usable once the document recalculates, so Cut and the
 * destructor turn it into finished data first. A paste goes the other way: import into the
 * document, mark it modified, recalculate, then report what was lost. onCommand asks updateCommand
 * before acting, so enabling and running follow one rule.
 */
#include "editor/clipboard_commands.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"

#include "model/preferences.h"
#include "model/wtemplate.h"
#include "persist/document_host.h"
#include "persist/text_export.h"
#include "persist/text_import.h"
#include "platform/clipboard.h"
#include "platform/picture_writers.h"
#include "platform/qt_surface.h"
#include "platform/text_codec.h"
#include "render/chart_output.h"
#include "render/picture.h"
#include "render/wmf_surface.h"

#include <QCursor>
#include <QGuiApplication>

#include <ctime>
#include <new>

namespace {

// The picture of a document's chart as it was when copied: the names and moment its border shows
// are taken at the copy; the chart itself is read when a form is asked for, so only while no
// recalculation has happened since.
class DocumentPicture final : public PictureSource {
public:
    // The recalculation count serves as the version of the chart that was copied. Title and path
    // are kept as own strings, so a later rename of the document does not reach the picture.
    DocumentPicture(ChartDocument& document, const DocumentHost& host)
        : m_document(document), m_recalculations(document.recalculations()), m_title(host.title()),
          m_pathName(host.pathName()), m_now(std::time(nullptr))
    {
    }

    const ChartDocument& document() const { return m_document; }

    bool isAvailable() const override
    {
        // A copy made at count 7 is refused once the count is 8. The index test matters to render,
        // which dereferences chartIndex() without checking, so render may be called only while
        // this returns true.
        return m_document.recalculations() == m_recalculations && m_document.chartIndex() != nullptr;
    }

    QByteArray render(PictureForm form) override
    {
        const int lpi = m_document.lpi();
        QtSurface measuring(lpi);
        ChartOutput output{m_document.doc(),
                           *m_document.chartIndex(),
                           m_document.screenContext(),
                           m_title,
                           m_pathName,
                           m_now};
        try {
            switch (form) {
            case PictureForm::Wmf:
                return metafile(output, measuring);
            case PictureForm::Svg:
                return encodePictureSvg(output, fitPicture(output, measuring));
            case PictureForm::Png: {
                const WRect picture = fitPicture(output, measuring);
                // Without a usable resolution the result is an empty array, the same answer as for
                // a picture that runs out of memory.
                const std::optional<int> dpi = ClipboardPngDpi({picture.width(), picture.height()}, lpi);
                return dpi ? encodePicturePng(output, picture, *dpi) : QByteArray();
            }
            }
        } catch (const std::bad_alloc&) {
            // A picture too large to hold in memory is not offered.
        }
        return {};
    }

private:
    // Records the chart into a metafile surface, with the second surface used for measuring. The
    // rectangle that comes back fixes both the file's bounds and its stated size, so the two
    // agree.
    static QByteArray metafile(ChartOutput& output, Surface& measuring)
    {
        WmfSurface recording(output.context.lpi);
        const WRect picture = recordPicture(output, recording, measuring);
        std::optional<std::vector<std::uint8_t>> file = recording.placeableFile(picture);
        if (!file)
            return {};
        // The extent is patched into the finished bytes, so this comes after placeableFile and
        // before the bytes are copied into the QByteArray, which then no longer depends on the
        // local vector.
        SetPlaceableExtent(*file, himetricSize(picture, output.context.lpi));
        return QByteArray(reinterpret_cast<const char*>(file->data()), qsizetype(file->size()));
    }

    // A reference, not a copy: the picture has to be frozen before the document is destroyed.
    ChartDocument& m_document;
    std::uint64_t m_recalculations;
    std::string m_title;
    std::string m_pathName;
    std::time_t m_now;
};

// Also serves as the test for a paste command: no value means that the id is not one.
std::optional<InsertDirection> PasteDirectionOf(int id)
{
    switch (id) {
    case cmd::PASTE_BELOW:
        return InsertDirection::Below;
    case cmd::PASTE_LEFT:
        return InsertDirection::Left;
    case cmd::PASTE_RIGHT:
        return InsertDirection::Right;
    default:
        return std::nullopt;
    }
}

// The wait cursor for the length of one command.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copied object would
    // restore twice and remove an outer command's cursor.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

TextDisplay DisplayOf(const ChartDocument& document)
{
    // When the document has no intl settings, the defaults of TextDisplay stay in force.
    TextDisplay display;
    if (document.intl())
        display.intl = *document.intl();
    display.dateFormat = document.preferences().dateFormat;
    return display;
}

} // namespace

CopyTexts ChooseCopyTexts(ChartDocument& document, bool withPlainText)
{
    COrvanelleDoc& doc = document.doc();
    CopyTexts texts;
    // The tree is tested before its selection is counted. A selection without a current box is
    // enough here, although copy() itself insists on a current box.
    if (!doc.m_tree || !doc.m_template || (!doc.m_current && doc.m_tree->selectedCount() == 0))
        return texts;
    const TextDisplay display = DisplayOf(document);
    // Kept in a std::string because its data is followed by a zero that can be copied along: 5
    // characters give a 6-byte outline.
    const std::string outline = WriteTextData(doc, TextExportOptions{'\t', true, true}, display);
    // The terminator ends the block as the clipboard's data blocks always were; a paste reads up to it.
    texts.outline = QByteArray(outline.data(), qsizetype(outline.size() + 1));
    if (withPlainText)
        texts.plain =
            FromWindows1252(WriteTextData(doc, TextExportOptions{'\t', false, true}, display)).toUtf8();
    return texts;
}

ClipboardCommands::ClipboardCommands(ChartDocument& document, DocumentHost& host, EditCommands& edits,
                                     ChartClipboard& clipboard)
    : m_document(document), m_host(host), m_edits(edits), m_clipboard(clipboard)
{
}

ClipboardCommands::~ClipboardCommands()
{
    freezePicture();
}

void ClipboardCommands::freezePicture()
{
    ChartMimeData* data = m_clipboard.ownData();
    // The cast gives null for a copy without a picture, and the address comparison below leaves a
    // picture of another document alone.
    const auto* picture = data ? dynamic_cast<const DocumentPicture*>(data->pictureSource()) : nullptr;
    if (picture && &picture->document() == &m_document)
        data->freezePicture();
}

bool ClipboardCommands::copy()
{
    if (!m_document.doc().m_current)
        return false;
    const WaitCursor wait;
    const Preferences& preferences = m_document.preferences();
    CopyTexts texts = ChooseCopyTexts(m_document, preferences.copyText);
    std::unique_ptr<PictureSource> picture;
    if (preferences.copyMetaFile)
        picture = std::make_unique<DocumentPicture>(m_document, m_host);
    m_clipboard.setData(new ChartMimeData(texts.outline, texts.plain, std::move(picture)));
    return true;
}

std::vector<WDiagElement*> ImportedBoxes(WObNTree& tree, const TextImportResult& result)
{
    std::vector<WDiagElement*> boxes;
    boxes.reserve(result.boxes);
    WObNTree::WholeListAccess whole(tree);
    // Stops at the count or at the end of the list, whichever comes first: with 3 boxes it takes
    // the first node and the two after it. A null first node gives an empty list.
    for (WTreeNode* n = result.first; n && boxes.size() < result.boxes; n = WObNTree::nextLive(n))
        boxes.push_back(n->object);
    return boxes;
}

bool ClipboardCommands::paste(InsertDirection direction)
{
    const std::optional<PasteData> data = m_clipboard.pasteData();
    if (!data)
        return false;
    const WaitCursor wait;
    const Preferences& preferences = m_document.preferences();
    TextImportOptions options;
    if (m_document.intl())
        options.intl = *m_document.intl();
    options.defaultHours = preferences.defaultHours;
    options.defaultMinutes = preferences.defaultMinutes;
    options.deleteAbsentFields = preferences.deleteAbsentFields;
    // Plain text is UTF-8 or Latin-1, told apart as in a text file.
    const std::optional<TextEncoding> encoding =
        data->outline ? std::optional(TextEncoding::Windows1252) : std::nullopt;
    COrvanelleDoc& doc = m_document.doc();
    // A header alone adds the fields it names and no box: the chart has changed all the same.
    const std::vector<std::string> fields = doc.m_template->m_fieldNames;
    const TextImportResult result = ImportTextData(data->bytes, encoding, doc, direction, options);
    // Both conditions are needed: no boxes but three field names where there were two is still a
    // change, and goes on to be marked and recalculated.
    if (result.boxes == 0 && doc.m_template->m_fieldNames == fields)
        return false;
    m_host.setModified(true);
    // New fields reach every layout.
    if (doc.m_template->m_fieldNames == fields)
        m_document.noteChange(ChangeKind::Structure, ImportedBoxes(*doc.m_tree, result));
    // Runs after noteChange, which names the new boxes for it; when the fields differ, no such
    // list is given.
    m_document.recalculate(true);
    ReportImportLosses(result, m_host);
    return true;
}

bool ClipboardCommands::onCommand(int id)
{
    CommandState state;
    updateCommand(id, state);
    // A disabled command returns true, which ends the search for a handler, while an unknown id
    // returns false and lets the router ask the next target.
    if (!state.handled || !state.enabled)
        return state.handled;
    if (const std::optional<InsertDirection> direction = PasteDirectionOf(id)) {
        paste(*direction);
        return true;
    }
    // Only Copy and Cut get this far, and both copy first. Cut deletes only after copy() has
    // succeeded, so boxes are not removed without having reached the clipboard step.
    if (copy() && id == cmd::EDIT_CUT) {
        // The picture shows the chart as it was cut, so it is made before the boxes go.
        freezePicture();
        // Deleting recalculates the chart, after which the picture source would report itself
        // unavailable.
        m_edits.onCommand(cmd::EDIT_DELETE);
    }
    return true;
}

void ClipboardCommands::updateCommand(int id, CommandState& state)
{
    // Without a tree the state stays unhandled, so onCommand does nothing either.
    if (!m_document.doc().m_tree)
        return;
    if (PasteDirectionOf(id)) {
        state = CommandState::of(m_clipboard.canPaste());
        return;
    }
    if (id == cmd::EDIT_COPY || id == cmd::EDIT_CUT)
        state = CommandState::of(m_document.doc().m_current != nullptr);
}
