// Pasting any clipboard bytes: the first byte picks the outline form (Windows-1252 as stored) or
// plain text (encoding detected) and the direction. Reading stops at the first zero byte, so no box
// may hold one, and the chart must keep its invariants.
#include "persist/text_import.h"

#include "model/box_insertion.h"
#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t bits = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    static constexpr InsertDirection s_directions[] = {InsertDirection::Below, InsertDirection::Left,
                                                       InsertDirection::Right, InsertDirection::Below};
    COrvanelleDoc doc;
    doc.newDocument();
    doc.m_current = InsertNewBox(doc, InsertDirection::FirstChild, NewBoxLayout::LevelDefault);
    const std::optional<TextEncoding> encoding =
        (bits & 0x01) ? std::optional(TextEncoding::Windows1252) : std::nullopt;
    const TextImportResult result =
        ImportTextData(bytes, encoding, doc, s_directions[(bits >> 1) & 0x03], {});
    if (!doc.m_tree->checkInvariants() || result.boxes + 1 != doc.m_tree->count())
        std::abort();
    WObNTree::WholeListAccess whole(*doc.m_tree);
    for (const WTreeNode* node = doc.m_tree->head(); node; node = node->next) {
        for (std::size_t field = 0; field < doc.m_template->m_fieldNames.size(); ++field) {
            if (node->object->text(field).find('\0') != std::string::npos)
                std::abort();
        }
    }
    return 0;
}
