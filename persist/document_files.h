#pragma once
#include "chart_file.h"
#include "document_host.h"

#include <optional>
#include <string>

class COrvanelleDoc;
struct Preferences;
struct WTreeNode;

// The kind Save picks for a path: a template when it ends in ".ovt" (any case), else a chart.
SaveKind saveKindForPath(const std::string& path);

// The chart document's file procedures: new chart, open, read a template file, save in every kind,
// the save-changes question and the error reports. Questions, dialogs and messages go through the
// DocumentHost. The caller recalculates the chart after a new, open or template read that changed
// it. Holds the box a template file remembers as current, for text import.
class DocumentFiles {
public:
    DocumentFiles(COrvanelleDoc& doc, DocumentHost& host, const Preferences& preferences);

    // A new chart: the TemplateFile preference's template when it names a readable one, else (after
    // the error report for that file) the built-in new chart.
    void newDocument();
    // Reads a chart or template file into the document, with the waiting text in the status bar.
    // On failure the error is reported and the document is cleared.
    [[nodiscard]] bool openDocument(const std::string& path);
    // Reads a file as a template: the document is cleared and marked modified while loading, and
    // unmodified after success. withMessages shows the waiting text and reports a failure.
    [[nodiscard]] bool readTemplateFile(const std::string& path, bool withMessages);
    // Before closing: true when the close may go on (not modified, No, or Yes and saved).
    [[nodiscard]] bool saveModified();
    // Save (with the document's path) and Save As (nullopt: the save file dialog). False when
    // cancelled or failed. replaceName: a chart or template saved takes the path as its name.
    [[nodiscard]] bool save(std::optional<std::string> path, bool replaceName);
    void reportError(ChartFileError error, FileAccess access, const std::string& path);

    // The box the last template read remembers as current, or null (forgotten by a new chart and by
    // saving a chart). Valid while the tree it was read with is unchanged.
    WTreeNode* rememberedBox() const { return m_remembered; }

private:
    bool read(const std::string& path, const char* waitText, bool withMessages);

    COrvanelleDoc& m_doc;
    DocumentHost& m_host;
    const Preferences& m_preferences;
    WTreeNode* m_remembered = nullptr;
};
