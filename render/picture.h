#pragma once
#include "render/chart_output.h"

#include "persist/chart_file.h"

#include "model/geometry.h"

#include <optional>
#include <string>

class Surface;
class WmfSurface;

// The chart as one picture: the border fitted around the chart rectangle, then every visible box
// with its shadow, connections and texts, drawn as on the screen (draw mode 0, shadows in their
// own pass, text backgrounds painted). Logical units of 1/LPI inch; page margins play no part.

// Refreshes the border's automatic texts and fits the border around the document's chart
// rectangle, measuring on `measurer`. Returns the picture rectangle P: the frame, its outside texts
// and its shadow. A chart without boxes gives the frame around the empty rectangle at (0, 0).
WRect fitPicture(ChartOutput& output, Surface& measurer);

// Draws the fitted picture P on target, mapped (anisotropically) from P onto the viewport
// rectangle at (0, 0) of the given extent (ignored by a metafile, which records the window only).
void drawPicture(Surface& target, ChartOutput& output, const WRect& picture, WSize viewportExtent);
// The part `band` (device pixels of that viewport) of the same drawing, with band's top left corner
// at the target's (0, 0): only the boxes and lines that can reach the band are drawn, so a picture
// written band by band costs about what it costs whole.
void drawPictureBand(Surface& target, ChartOutput& output, const WRect& picture, WSize viewportExtent,
                     const WRect& band);

// fitPicture and drawPicture on a metafile recorder, with `measurer` attached to it meanwhile.
WRect recordPicture(ChartOutput& output, WmfSurface& recording, Surface& measurer);

// The size of picture P in hundredths of a millimetre for the clipboard: P's sides × 2540 / LPI,
// truncating, with 64-bit products so that no picture size overflows; when a side exceeds 32767,
// both are divided by k = the larger of cx / 10000 and cy / 10000, so the larger ends in
// 10000..13333.
WSize himetricSize(const WRect& picture, int lpi);
// Records the picture on `recording` and returns its himetricSize.
WSize pictureExtent(ChartOutput& output, WmfSurface& recording, Surface& measurer);

// Why a picture file was not written.
struct PictureFailure {
    enum class Kind {
        TooLarge, // the picture cannot be held, or not scaled to what the format can hold
        File,     // the file system refused the file: `file` says how
        NotDrawn, // the drawing device could not be started
        Writer,   // the format's writer failed: `reason` is its own text
    };
    Kind kind = Kind::File;
    ChartFileError file = ChartFileError::FileSystem;
    std::string reason;
};

// What a picture writer did: true when the file was written.
struct [[nodiscard]] PictureWrite {
    std::optional<PictureFailure> failure;
    explicit operator bool() const { return !failure; }
};

// The user's message for a failed picture write of path (the program's write messages for file
// system refusals).
std::string pictureFailureMessage(const PictureFailure& failure, const std::string& path);

// Writes the picture as a metafile file with the placeable header. The target is replaced only
// once the whole file is written; a failure (TooLarge when the picture cannot be recorded) leaves no
// file behind and an existing target unchanged. The document's name and modified state are not
// touched.
PictureWrite writeMetafile(ChartOutput& output, const std::string& path, Surface& measurer);

// Writes bytes to path, replacing an existing file only once all of them are on disk; a File
// failure and no new file otherwise. Shared by every picture and page writer.
PictureWrite replaceFile(const std::string& path, const void* data, std::size_t size);
