/*
 * Reads and writes chart files by joining the file layer to the archive layer, and turns the
 * refusals of both into one error type with a message. Reading opens a source, hands it to
 * readChart and passes on either the contents or an error. Writing runs writeChart twice, first
 * into a sink that keeps nothing and then into a replacing sink, which must be committed for the
 * target to change. The two mapping functions are where a FileError or an ArchiveFailure becomes a
 * ChartFileError.
 */
#include "chart_file.h"

#include "archive_file.h"
#include "chart_writer.h"
#include "model/strings.h"

ChartFileError fromFileError(FileError error)
{
    switch (error) {
    case FileError::NotFound:
        return ChartFileError::NotFound;
    case FileError::NotRegular:
        return ChartFileError::NotRegular;
    case FileError::ReadOnly:
        return ChartFileError::ReadOnly;
    case FileError::Other:
        return ChartFileError::FileSystem;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks enum switches can point out a newly added one.
    return ChartFileError::FileSystem;
}

namespace {

ChartFileError fromArchiveFailure(ArchiveFailure failure)
{
    switch (failure) {
    case ArchiveFailure::EndOfFile:
    case ArchiveFailure::BadIndex:
    case ArchiveFailure::BadClass:
        return ChartFileError::FormatProblem;
    case ArchiveFailure::BadSchema:
        return ChartFileError::DifferentVersion;
    case ArchiveFailure::Generic:
        return ChartFileError::OtherArchive;
    case ArchiveFailure::Io:
        return ChartFileError::FileSystem;
    }
    return ChartFileError::OtherArchive;
}

} // namespace

ChartFileRead readChartFile(const std::string& path, const ChartReadOptions& options)
{
    // Looked at only when open() answers null.
    FileError fileError{};
    const std::unique_ptr<FileSource> source = FileSource::open(path, fileError);
    if (!source)
        return {fromFileError(fileError), {}};
    ChartReadResult read = readChart(*source, options);
    if (read.failure)
        return {fromArchiveFailure(*read.failure), {}};
    return {std::nullopt, std::move(read.contents)};
}

std::optional<ChartFileError> writeChartFile(const std::string& path, const WTemplate& settings,
                                             WObNTree& tree, const WTreeNode* remembered)
{
    // A trial run into nothing finds what the format cannot hold before any file is touched.
    NullSink trial;
    if (const std::optional<ArchiveFailure> failure = writeChart(trial, settings, tree, remembered)) {
        return fromArchiveFailure(*failure);
    }
    FileError fileError{};
    const std::unique_ptr<ReplacingFileSink> sink = ReplacingFileSink::create(path, fileError);
    if (!sink)
        return fromFileError(fileError);
    // Returning here skips commit(), so the existing target stays as it was.
    if (const std::optional<ArchiveFailure> failure = writeChart(*sink, settings, tree, remembered))
        return fromArchiveFailure(*failure);
    if (!sink->commit())
        return ChartFileError::FileSystem;
    return std::nullopt;
}

// ReadOnly gives the write message whatever the access is, and OtherArchive gives a fixed text
// without the path.
std::string chartFileMessage(ChartFileError error, FileAccess access, std::string_view path)
{
    const bool reading = access == FileAccess::Read;
    switch (error) {
    case ChartFileError::NotFound:
        return formatMessage(reading ? MSG_READ_NOT_FOUND : MSG_WRITE_NO_FOLDER, path);
    case ChartFileError::NotRegular:
        return formatMessage(reading ? MSG_READ_NOT_REGULAR : MSG_WRITE_NOT_REGULAR, path);
    case ChartFileError::ReadOnly:
        return formatMessage(MSG_WRITE_READ_ONLY, path);
    case ChartFileError::FileSystem:
        return formatMessage(reading ? MSG_READ_FAILED_IO : MSG_WRITE_FAILED_IO, path);
    case ChartFileError::FormatProblem:
        return formatMessage(reading ? MSG_READ_NOT_VALID : MSG_WRITE_FORMAT_PROBLEM, path);
    case ChartFileError::DifferentVersion:
        return formatMessage(reading ? MSG_READ_DIFFERENT_VERSION : MSG_WRITE_FORMAT_PROBLEM, path);
    case ChartFileError::OtherArchive:
        return reading ? MSG_READ_FAILED : MSG_WRITE_FAILED;
    }
    return MSG_WRITE_FAILED;
}
