/*
 * Fills a single placeholder: %1 wins over %s wherever they stand, and text without either comes
 * back unchanged.
 */
#include "document_messages.h"

std::string formatMessage(std::string_view text, std::string_view argument)
{
    std::string out(text);
    std::size_t at = out.find("%1");
    if (at == std::string::npos)
        at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, argument);
    return out;
}
