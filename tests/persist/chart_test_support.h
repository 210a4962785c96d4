/*
 * Writes charts to memory and reads them back, and supplies a ready-made chart to do it with.
 * chartBytes() and readBytes() are the two directions, so a test can pass the result of one to the
 * other, changed or not. SmallChart owns its settings and tree, while its nodes are plain pointers
 * into that tree and last no longer than it does.
 */
#pragma once
#include "persist/archive_bytes.h"
#include "persist/chart_reader.h"
#include "persist/chart_writer.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Writing and reading charts in memory for the chart file tests.
inline std::vector<std::uint8_t> chartBytes(const WTemplate& settings, WObNTree& tree,
                                            const WTreeNode* remembered = nullptr)
{
    MemorySink sink;
    const std::optional<ArchiveFailure> failure = writeChart(sink, settings, tree, remembered);
    // An ASSERT would return without a value, which a function returning bytes cannot do. After a
    // failed write the test is marked failed and goes on with whatever reached the sink.
    EXPECT_FALSE(failure.has_value());
    return sink.bytes();
}

inline ChartReadResult readBytes(const std::vector<std::uint8_t>& bytes, bool posterOverlap = false)
{
    MemorySource source(bytes);
    return readChart(source, ChartReadOptions{posterOverlap});
}

// A chart of a few boxes in two layouts: "Normal" and "Staff" (a copy with other colours, the
// Default slot and slot 2), assistants and co-managers marked, one box without texts.
struct SmallChart {
    std::unique_ptr<WTemplate> settings = WTemplate::makeBuiltIn();
    std::unique_ptr<WObNTree> tree = std::make_unique<WObNTree>(10);
    // In the order of the table below, so nodes[3] is Dan.
    std::vector<WTreeNode*> nodes;

    SmallChart()
    {
        WLayout* normal = settings->layouts().at(0);
        auto staff = std::make_unique<WLayout>(*normal);
        staff->m_name = "Staff";
        // No box uses the new layout yet, whatever count the copied one had.
        staff->m_useCount = 0;
        staff->m_fillColor = 0x00C0FFFF;
        staff->m_shape = SH_ROUNDED;
        staff->m_shadow = 0x83;
        staff->fieldLayout(0)->format().setBold(true);
        staff->fieldLayout(1)->m_prefix = "(";
        staff->fieldLayout(1)->m_suffix = ")";
        // The list owns the layout from here on and staff is empty, so later lines use s.
        WLayout* s = settings->layouts().append(std::move(staff));
        settings->setDefaultLayout(2, s);
        settings->m_customColors[3] = 0x00123456;
        settings->m_pageFlags = 0x15;
        settings->m_heightRule = MATCH_LEVELS;
        settings->border().setText(0, "Company");
        // Read in order, the levels put Ben, Cleo and Eve below Ada, Dan below Cleo, and the box
        // without texts at the top as a second root.
        const struct {
            std::uint16_t level;
            const char* name;
            const char* position;
            std::uint16_t marks;
            WLayout* layout;
        } boxes[] = {
            {1, "Ada", "Director", 0, normal},
            {2, "Ben", "Assistant", MK_ASSISTANT, s},
            {2, "Cleo", "Sales", MK_COMANAGE_RIGHT, normal},
            {3, "Dan", "", 0, s},
            {2, "Eve", "Research", MK_PLACE_LEFT | MK_ASSISTANT, s},
            {1, "", "", MK_INVISIBLE, normal},
        };
        for (const auto& b : boxes) {
            auto* box = new WDiagElement;
            // Tests the name alone: Dan still gets his empty position set, the last box gets no
            // text at all.
            if (*b.name) {
                box->setText(0, b.name);
                box->setText(1, b.position);
            }
            box->m_marks = b.marks;
            box->setLayout(b.layout);
            nodes.push_back(tree->append(box, b.level));
        }
        tree->commitNew();
    }
};
