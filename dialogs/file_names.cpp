/*
 * Parses file dialog filter lists and uses them to complete typed names. CompleteFileName takes
 * its extension from FilterExtension, trying the selected filter before the first.
 */
#include "dialogs/file_names.h"

std::vector<FileFilter> ParseFilters(std::string_view list)
{
    std::vector<FileFilter> filters;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t bar = list.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? list.size() : bar;
        if (end == start)
            break; // "||" ends the list
        parts.emplace_back(list.substr(start, end - start));
        start = end + 1;
    }
    // Takes the parts in pairs; a last label without a pattern is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

std::string FilterExtension(const FileFilter& filter)
{
    const std::size_t star = filter.pattern.find('*');
    if (star == std::string::npos)
        return {};
    // "*.ovc" gives ".ovc", while "*.jpeg" is cut to ".jpe".
    std::string extension = filter.pattern.substr(star + 1, 4);
    if (extension == ".*")
        return {};
    return extension;
}

std::string CompleteFileName(const std::string& name, const std::vector<FileFilter>& filters, int selected)
{
    // Only the last component is searched for a dot, so "v1.2/plan" still gets an extension. The
    // length limit counts the whole path.
    const std::size_t slash = name.rfind('/');
    const std::string_view base = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    if (base.empty() || base.find('.') != std::string_view::npos || name.size() > 256 || filters.empty())
        return name;
    std::string extension;
    // An index outside the list, such as -1, falls through to the first filter.
    if (selected >= 0 && static_cast<std::size_t>(selected) < filters.size())
        extension = FilterExtension(filters[static_cast<std::size_t>(selected)]);
    if (extension.empty())
        extension = FilterExtension(filters.front());
    return name + extension;
}
