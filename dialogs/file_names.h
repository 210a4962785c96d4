#pragma once
#include <string>
#include <string_view>
#include <vector>

// One filter of a file dialog: its label ("Orvanelle Files (*.ovc)") and pattern ("*.ovc").
struct FileFilter {
    std::string label;
    std::string pattern;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// Splits a filter list "label|pattern|label|pattern||" into its filters.
std::vector<FileFilter> ParseFilters(std::string_view list);

// The extension a filter gives a typed name: the text after the "*" of its pattern, at most four
// characters ("" for none and for ".*").
std::string FilterExtension(const FileFilter& filter);

// A typed name completed as the file dialogs do: a name whose last path component has no "." and
// that is at most 256 characters long gets the extension of the selected filter, or of the first
// filter when the selected one has none. The extension is appended as the filter writes it, so a
// chart saved as "plan" becomes "plan.ovc". Paths are native bytes, never re-encoded.
std::string CompleteFileName(const std::string& name, const std::vector<FileFilter>& filters, int selected);
