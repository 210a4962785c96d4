#pragma once
// A small chart that shows every kind of drawing: a rounded director with a down-right shadow, an
// elliptic assistant, a rectangle head with an up-left shadow whose leaves stand in columns, an
// ellipse head with an up-right shadow and a co-manager beside it, a box that encloses its
// subordinates (one of them transparent), and a down-left shadow. Recalculated with fixed metrics
// at 96 units per inch.
#include "render/chart_index.h"
#include "render/chart_output.h"
#include "surface/fixed_metrics_surface.h"

#include "positioning/recalculate.h"

#include "model/corvanelledoc.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <memory>
#include <string>

inline constexpr int SHOWCASE_LPI = 96;

struct ShowcaseChart {
    COrvanelleDoc doc;
    FixedMetricsSurface measurer{SHOWCASE_LPI};
    std::unique_ptr<ChartIndex> index;

    ShowcaseChart()
    {
        doc.newDocument();
        WTemplate& t = *doc.m_template;
        WLayout* normal = t.layouts().find("Normal");
        const auto layout = [&](const char* name, std::uint16_t shape, std::uint8_t shadow,
                                std::uint32_t style, WColor fill) {
            auto l = std::make_unique<WLayout>(*normal);
            l->m_name = name;
            l->m_useCount = 0;
            l->m_shape = shape;
            l->m_shadow = shadow;
            l->m_connectStyle = style;
            l->m_fillColor = fill;
            return t.layouts().append(std::move(l));
        };
        director = layout("Director", SH_ROUNDED, 0xC5, 0x00108111, RGBColor(255, 240, 180));
        leafHead = layout("Leaves", SH_RECTANGLE, 0x05, 0x40108114, RGBColor(200, 230, 255));
        ellipseHead = layout("Oval", SH_ELLIPSE, 0x45, 0x00108111, RGBColor(230, 230, 230));
        encloser = layout("Encloser", SH_RECTANGLE, 0x85, 0x01D08000, RGBColor(220, 255, 220));
        clear = layout("Clear", SH_RECTANGLE | SH_TRANSPARENT, 0, 0x00108111, COLOR_WHITE);

        add(1, "Ada", "Director", director);
        add(2, "Ben", "Assistant", ellipseHead, MK_ASSISTANT);
        add(2, "Cleo", "Leaves", leafHead);
        for (const char* name : {"Dara", "Emil", "Fay", "Gus"})
            add(3, name, "Leaf", normal);
        add(2, "Hana", "Oval", ellipseHead);
        add(3, "Ivo", "Officer", normal);
        add(3, "Jun", "Officer", normal);
        add(2, "Kira", "Co-manager", normal, MK_COMANAGE_LEFT | MK_DOTTED_COMANAGER);
        add(2, "Lev", "Encloser", encloser);
        add(3, "Mara", "Inside", clear);
        add(3, "Nils", "Inside", normal);
        doc.m_tree->commitNew();
        recalculate();
    }
    ~ShowcaseChart() { doc.deleteContents(); }

    void add(std::uint16_t level, const char* name, const char* position, WLayout* l, std::uint16_t marks = 0)
    {
        auto* box = new WDiagElement;
        box->setLayout(l);
        box->setText(0, name);
        box->setText(1, position);
        box->m_marks = marks;
        doc.m_tree->append(box, level);
    }

    void recalculate()
    {
        RecalcOptions options;
        options.lpi = SHOWCASE_LPI;
        Recalculate(doc, measurer, options);
        index = std::make_unique<ChartIndex>(*doc.m_tree);
    }

    // The node whose box shows `name` as its first text.
    WTreeNode* node(const std::string& name) const
    {
        for (WTreeNode* n = doc.m_tree->firstVisible(); n; n = WObNTree::nextVisible(n))
            if (n->object->text(0) == name)
                return n;
        return nullptr;
    }

    ChartOutput output(std::string title = "chart.ovc", std::string path = {})
    {
        RenderContext context;
        context.lpi = SHOWCASE_LPI;
        return ChartOutput{doc, *index, context, std::move(title), std::move(path), 0};
    }

    WLayout* director = nullptr;
    WLayout* leafHead = nullptr;
    WLayout* ellipseHead = nullptr;
    WLayout* encloser = nullptr;
    WLayout* clear = nullptr;
};
