/*
 * Joins the chart data to its views: a recalculation measures and places the boxes, rebuilds the
 * index and then sends a full update. The kept sizes and placement are handed to each
 * recalculation, which is how a change noted beforehand reaches it. Views are borrowed pointers,
 * so a view has to be removed before it is destroyed.
 */
#include "editor/chart_document.h"

#include "editor/cdiagramview.h"

#include "model/layout_management.h"
#include "model/preferences.h"
#include "model/wobntree.h"
#include "platform/qt_surface.h"
#include "positioning/recalculate.h"
#include "render/chart_index.h"
#include "render/render_context.h"

#include <algorithm>

ChartDocument::ChartDocument(const Preferences& preferences, int lpi, const WIntlSettings* intl)
    : m_preferences(preferences), m_lpi(lpi), m_intl(intl)
{
}

ChartDocument::~ChartDocument() = default;

RenderContext ChartDocument::screenContext() const
{
    return RenderContext{m_lpi, DrawMode::Normal, TextPreferences{m_intl, m_preferences.dateFormat}};
}

void ChartDocument::addView(CDiagramView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void ChartDocument::removeView(CDiagramView* view)
{
    std::erase(m_views, view);
}

void ChartDocument::updateAllViews(CDiagramView* sender, unsigned hint, WDiagElement* box)
{
    // Raised before the views are told, so a view comparing generations inside onUpdate already
    // finds its cached data old. Views must not attach or detach there, as the list is being
    // walked.
    ++m_generation;
    for (CDiagramView* view : m_views) {
        if (view != sender)
            view->onUpdate(hint, box);
    }
}

void ChartDocument::showRecalculating(bool) {}

void ChartDocument::showChartTooLarge() {}

void ChartDocument::noteBoxesWorkedOn(ChangeKind kind)
{
    std::vector<WDiagElement*> boxes;
    for (const WTreeNode* node : BoxesWorkedOn(doc()))
        boxes.push_back(node->object);
    noteChange(kind, boxes);
}

void ChartDocument::recalculate(bool renumber)
{
    showRecalculating(true);
    {
        QtSurface measuring(m_lpi);
        Recalculate(m_doc, measuring,
                    RecalcOptions{m_lpi, &m_preferences, m_intl, renumber, &m_kept, &m_placement});
    }
    showRecalculating(false);
    ++m_recalculations;
    // Replaced before the update goes out, because painting reads the index.
    m_index = m_doc.m_tree ? std::make_unique<ChartIndex>(*m_doc.m_tree) : nullptr;
    updateAllViews(nullptr, UPDATE_FULL);
    if (m_doc.m_metrics.tooLarge)
        showChartTooLarge();
}
