#pragma once
#include <QString>

// A manual page (roff, section 1) made from a page of the manual: the "# name: summary" heading
// becomes the NAME section, "## " headings sections of their own, fenced code blocks literal
// blocks, tables one line per row, lists indented paragraphs; links keep only their text. The help
// comment of the first line is left out. `date` is the page's date as the footer shows it.
QString ManPage(const QString& name, const QString& markdown, const QString& version, const QString& date);
