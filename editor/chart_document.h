#pragma once
#include "model/corvanelledoc.h"
#include "positioning/kept_placement.h"
#include "positioning/kept_sizes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChartIndex;
struct RenderContext;
class CDiagramView;
class WDiagElement;
struct Preferences;
struct WIntlSettings;

// Update hints a document sends its views; bits may be combined (0 means UPDATE_FULL).
inline constexpr unsigned UPDATE_FULL = 1;
inline constexpr unsigned UPDATE_ALL_MARKS = 2;
inline constexpr unsigned UPDATE_BOX_MARK = 4;
inline constexpr unsigned UPDATE_CURRENT_BOX = 8;

// The chart document as its views see it: the chart data, the run's scale and preferences, the
// views showing it and the update hints that keep them current. Opening, saving and the framework's
// name and modified flag belong to the shell's document; edit commands work on this.
class ChartDocument {
public:
    // intl: the date settings of the run (null: the defaults); borrowed for the document's life.
    ChartDocument(const Preferences& preferences, int lpi, const WIntlSettings* intl = nullptr);
    ChartDocument(const ChartDocument&) = delete;
    ChartDocument& operator=(const ChartDocument&) = delete;
    virtual ~ChartDocument();

    COrvanelleDoc& doc() { return m_doc; }
    const COrvanelleDoc& doc() const { return m_doc; }
    const Preferences& preferences() const { return m_preferences; }
    int lpi() const { return m_lpi; }
    const WIntlSettings* intl() const { return m_intl; }
    // How the chart is drawn on the screen: the run's scale, draw mode 0 and the date settings.
    RenderContext screenContext() const;
    // The visible boxes as the last recalculation placed them; null before the first one and for a
    // document without chart.
    const ChartIndex* chartIndex() const { return m_index.get(); }
    // Changes whenever the chart was recalculated or updated, so views can tell cached data is old.
    std::uint64_t generation() const { return m_generation; }
    // Changes with every recalculation only, which every change of the chart's content ends with.
    std::uint64_t recalculations() const { return m_recalculations; }

    // Views attach and detach themselves.
    void addView(CDiagramView* view);
    void removeView(CDiagramView* view);
    const std::vector<CDiagramView*>& views() const { return m_views; }
    // Sends the hint to every view but the sender (which has updated itself). box: the box of
    // UPDATE_BOX_MARK.
    void updateAllViews(CDiagramView* sender, unsigned hint, WDiagElement* box = nullptr);

    // Sizes and places every visible box on a screen measuring surface and stores the chart
    // rectangle (renumbering the automatic fields first when asked), then sends UPDATE_FULL to
    // every view. The placing is bracketed by showRecalculating(true) and (false); a chart too large
    // to be placed is left empty and reported through showChartTooLarge() once the views show it.
    void recalculate(bool renumber = false);
    // Tells the next recalculation what an edit changed, so it measures only what that reaches.
    // Every command that changes the chart and wants the short path notes before it recalculates;
    // a recalculation without a note since the last one measures every box.
    void noteChange(ChangeKind kind, std::span<WDiagElement* const> boxes = {},
                    const WLayout* layout = nullptr)
    {
        m_kept.note(kind, boxes, layout);
    }
    // Notes the boxes a many-box command works on (the selected boxes, else the current box).
    void noteBoxesWorkedOn(ChangeKind kind);
    const KeptSizes& keptSizes() const { return m_kept; }
    const KeptPlacement& keptPlacement() const { return m_placement; }

    // Posts a command id to the main window: it runs through the command route once the current
    // event has been handled (the text dialog after an insertion, Enter). Set by the application;
    // unset, posted commands are dropped.
    std::function<void(int id)> postCommand;

protected:
    // The waiting feedback around a recalculation (busy: it starts; else it is done). Nothing here.
    virtual void showRecalculating(bool busy);
    // Tells the user that the last recalculation placed nothing: the chart's spacings alone pass the
    // largest coordinates. Nothing here.
    virtual void showChartTooLarge();

private:
    COrvanelleDoc m_doc;
    const Preferences& m_preferences;
    int m_lpi;
    const WIntlSettings* m_intl;
    std::uint64_t m_generation = 0;
    std::uint64_t m_recalculations = 0;
    std::unique_ptr<ChartIndex> m_index;
    KeptSizes m_kept;
    KeptPlacement m_placement;
    std::vector<CDiagramView*> m_views;
};
