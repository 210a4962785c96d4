/*
 * Runs whole imports and exports on strings, so that text tests need no files. Input passes
 * through a byte span, a source and a reader; output passes through a writer into a sink whose
 * bytes become the returned string.
 */
#pragma once
// Importing and exporting text in memory for the text tests.
#include "persist/archive_bytes.h"
#include "persist/text_export.h"
#include "persist/text_import.h"
#include "persist/text_stream.h"

#include "model/corvanelledoc.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

// The span borrows the characters, so the text has to outlive it.
inline std::span<const std::uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline TextImportResult ImportString(COrvanelleDoc& doc, std::string_view text,
                                     InsertDirection direction = InsertDirection::Left,
                                     const TextImportOptions& options = {})
{
    MemorySource source(Bytes(text));
    TextReader reader(source, TextEncoding::Windows1252);
    return ImportText(reader, doc, direction, options);
}

inline std::string ExportString(COrvanelleDoc& doc, const TextExportOptions& options,
                                const TextDisplay& display = {})
{
    MemorySink sink;
    TextWriter writer(sink);
    WriteText(writer, doc, options, display);
    // The writer holds back its last partial buffer until finish(), so the sink is read only after
    // it.
    EXPECT_TRUE(writer.finish());
    return std::string(sink.bytes().begin(), sink.bytes().end());
}

inline const TextExportOptions OUTLINE_TEXT{'\t', true, false};
inline const TextExportOptions COMMA_TEXT{',', false, false};
inline const TextExportOptions TAB_TEXT{'\t', false, false};
