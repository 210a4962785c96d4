/*
 * Prints what a new chart starts with, taken from WTemplate::makeBuiltIn and not from any file.
 * RunDefaults walks the settings from the names through the layouts and default slots to the
 * border layout. The helpers format one line each, and measures pass through inches on their way
 * out. Nothing is changed, and the only failure is a call with arguments.
 */
#include "commands.h"

#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <ostream>

namespace {

// Inches with up to three decimals, trailing zeros dropped: 508 -> "0.2", 2540 -> "1".
std::string inches(WMeasurement m)
{
    // Adding half a unit before the integer division rounds to the nearest thousandth. With 2540
    // units to the inch, 100 gives (100000 + 1270) / 2540 = 39, which is 0.039 inch.
    const unsigned thousandths = (m.value() * 1000u + WMeasurement::PER_INCH / 2) / WMeasurement::PER_INCH;
    std::string text = std::to_string(thousandths / 1000);
    if (unsigned frac = thousandths % 1000) {
        std::string digits = std::to_string(frac);
        // Zeros in front keep the decimal place: 39 becomes "039", where "0.39" would be ten times
        // too much.
        digits.insert(0, 3 - digits.size(), '0');
        // The loop ends before the text is empty, because frac is not 0 here and so has a nonzero
        // digit.
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text;
}

void printNames(std::ostream& out, const char* label, const std::vector<std::string>& names)
{
    out << label << ':';
    // The first name is preceded by a space and later ones by a comma, so an empty list prints
    // just the label and its colon.
    for (std::size_t i = 0; i < names.size(); ++i)
        out << (i ? ", \"" : " \"") << names[i] << '"';
    out << '\n';
}

void printMeasures(std::ostream& out, const WLayout& layout, const char* label,
                   std::initializer_list<std::pair<const char*, std::size_t>> measures)
{
    out << "  " << label << ':';
    bool first = true;
    // Each pair joins a printed name to an index into m_measures, so the caller decides the order
    // and wording of the line.
    for (const auto& [name, index] : measures) {
        out << (first ? " " : ", ") << name << ' ' << inches(layout.m_measures[index]) << " in";
        first = false;
    }
    out << '\n';
}

} // namespace

int RunDefaults(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (!args.empty()) {
        err << "usage: ovchart defaults\n";
        return 1;
    }
    const auto settings = WTemplate::makeBuiltIn();
    out << "Template: \"" << settings->m_templateName << "\"\n";
    printNames(out, "Fields", settings->m_fieldNames);
    printNames(out, "Border fields", settings->m_borderFieldNames);
    out << "Layouts:\n";
    const WLayoutList& layouts = settings->layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        out << "  \"" << layouts.at(i)->m_name << "\": uses " << layouts.at(i)->m_useCount << '\n';
    out << "Default slots:\n";
    for (std::size_t slot = 0; slot < DEFAULT_SLOT_COUNT; ++slot) {
        const WLayout* layout = settings->defaultLayout(slot);
        // One slot is the general default and is labelled so; the others are labelled with their
        // own index as the level.
        if (slot == DEFAULT_SLOT)
            out << "  Default: ";
        else
            out << "  Level " << slot << ": ";
        // A slot may have no layout, which is printed as "(none)" without quotes to set it apart
        // from a layout's name.
        if (layout)
            out << '"' << layout->m_name << "\"\n";
        else
            out << "(none)\n";
    }
    const WLayout& border = *settings->borderLayout();
    out << "Border layout \"" << border.m_name << "\": uses " << border.m_useCount << '\n';
    printMeasures(
        out, border, "page margins",
        {{"left", M_PAGE_LEFT}, {"right", M_PAGE_RIGHT}, {"top", M_PAGE_TOP}, {"bottom", M_PAGE_BOTTOM}});
    printMeasures(out, border, "text margins",
                  {{"left", M_LEFT}, {"right", M_RIGHT}, {"top", M_TOP}, {"bottom", M_BOTTOM}});
    printMeasures(out, border, "zone margins",
                  {{"above", M_ABOVE},
                   {"top-middle", M_TOP_MIDDLE},
                   {"bottom-middle", M_BOTTOM_MIDDLE},
                   {"below", M_BELOW}});
    printMeasures(out, border, "spacing",
                  {{"sub-vgap", M_SUB_VGAP}, {"offset", M_OFFSET}, {"vstem", M_VSTEM}, {"hstem", M_HSTEM}});
    return 0;
}
