#pragma once
// A chart file read, recalculated with real fonts and indexed once per benchmark run, with the Qt
// application real fonts need (made here unless the program already has one).
#include "platform/headless_application.h"
#include "platform/qt_surface.h"

#include "render/chart_index.h"
#include "render/chart_output.h"

#include "positioning/recalculate.h"

#include "persist/chart_file.h"

#include "model/corvanelledoc.h"

#include <QGuiApplication>

#include <memory>
#include <string>

struct PlacedChart {
    static constexpr int LPI = 96;

    // index stays null when the file cannot be read; the benchmarks then skip with an error.
    PlacedChart(const std::string& path, const char* programName)
        : app(QCoreApplication::instance() ? nullptr : MakeHeadlessApplication(programName)),
          measurer(std::make_unique<QtSurface>(LPI))
    {
        ChartFileRead read = readChartFile(path, ChartReadOptions{});
        if (read.error)
            return;
        doc.m_template = std::move(read.contents.settings);
        doc.m_tree = std::move(read.contents.tree);
        RecalcOptions options;
        options.lpi = LPI;
        Recalculate(doc, *measurer, options);
        index = std::make_unique<ChartIndex>(*doc.m_tree);
    }
    ~PlacedChart() { doc.deleteContents(); }
    PlacedChart(const PlacedChart&) = delete;
    PlacedChart& operator=(const PlacedChart&) = delete;

    // The chart as the picture writers take it.
    ChartOutput output()
    {
        RenderContext context;
        context.lpi = LPI;
        return ChartOutput{doc, *index, context, "chart.ovc", {}, 0};
    }

    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QtSurface> measurer;
    COrvanelleDoc doc;
    std::unique_ptr<ChartIndex> index;
};
