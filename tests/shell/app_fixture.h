#pragma once
// The application object on a temporary ORVANELL.INI with a copy of the company sample, and every
// modal question answered by a script: the base of the shell's end-to-end tests.
#include "dialogs/scripted_prompts.h"

#include "shell/cchartdoc.h"
#include "shell/cmainframe.h"
#include "shell/corvanelleapp.h"
#include "shell/print_commands.h"

#include "editor/view_printing.h"
#include "platform/qt_surface.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class AppFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv("ORVANELLE_INI", m_dir.filePath("ORVANELL.INI").toLocal8Bit());
        m_chart = m_dir.filePath("company.ovc");
        ASSERT_TRUE(QFile::copy(OV_SOURCE_DIR "/examples/company.ovc", m_chart));
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        m_app = std::make_unique<COrvanelleApp>(std::move(prompts));
    }

    CMainFrame& frame() { return *m_app->mainFrame(); }
    CChartDoc& document() { return *m_app->documents().front(); }
    // The page count of the job the run's printer gives the chart.
    std::int64_t jobPages()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath("count.pdf"));
        printer.setPageLayout(m_app->printCommands()->printer().pageLayout());
        QPainter painter(&printer);
        QtSurface surface(painter, SurfaceKind::Printer, m_app->lpi());
        PrintInfo info;
        EXPECT_TRUE(beginPrinting(document(), surface, info));
        printer.abort();
        return info.maxPage;
    }

    QTemporaryDir m_dir;
    QString m_chart;
    ScriptedPrompts* m_prompts = nullptr;
    std::unique_ptr<COrvanelleApp> m_app;
};
