#pragma once
#include "archive_file.h"
#include "chart_reader.h"

#include <optional>
#include <string>
#include <string_view>

class WObNTree;
class WTemplate;
struct WTreeNode;

// Why a chart or template file could not be read or written, in the terms of the reports: file
// system refusals, then the archive failures grouped as the document reports them.
enum class ChartFileError : std::uint8_t {
    NotFound,      // no such file (reading) or folder (writing)
    NotRegular,    // a directory, FIFO or device: refused without reading from it
    ReadOnly,      // writing over a file that may not be written
    FileSystem,    // any other refusal of the file system
    FormatProblem, // end of file, bad index or bad class: a damaged file, or a write the format cannot hold
    DifferentVersion, // a schema the reader does not accept
    OtherArchive,     // any other archive failure
};

enum class FileAccess { Read, Write };

// The report kind of a file system refusal (also used by the text files).
ChartFileError fromFileError(FileError error);

struct [[nodiscard]] ChartFileRead {
    std::optional<ChartFileError> error;
    ChartContents contents; // empty on error
};

// Reads a chart or template file. Only regular files are opened.
ChartFileRead readChartFile(const std::string& path, const ChartReadOptions& options);

// Writes a chart or template file (see writeChart). A chart the format cannot hold is refused before
// anything is written; otherwise the file is written beside the target and replaces it only once
// complete, so a failure never damages an existing file.
[[nodiscard]] std::optional<ChartFileError> writeChartFile(const std::string& path, const WTemplate& settings,
                                                           WObNTree& tree, const WTreeNode* remembered);

// The message that reports an error, with the path in place of "%1".
std::string chartFileMessage(ChartFileError error, FileAccess access, std::string_view path);
