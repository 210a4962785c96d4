// ov_manual_shots OUT_DIR: screenshots of the real editor for the manual, on the offscreen
// platform: the company sample in its window and every form a command opens. (The help window
// is left out: the help is built from these pictures.)
// Fails (exit 1) naming the shot that could not be made, so the manual's pictures are never stale
// and never silently missing.
#include "shell/cmainframe.h"
#include "shell/corvanelleapp.h"

#include "editor/command_ids.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {
struct FormShot {
    int command;
    const char* file;
};
// The forms the manual shows, by the command that opens each.
constexpr FormShot FORMS[] = {
    {cmd::MARK_BOXES, "mark-boxes.png"},         {cmd::LAYOUT_SIZE, "box-size.png"},
    {cmd::PAGE_SETUP, "page-setup.png"},         {cmd::MATCH_SIZES, "match-sizes.png"},
    {cmd::DEFINE_LAYOUTS, "define-layouts.png"}, {cmd::TEXT_STYLES, "text-styles.png"},
    {cmd::DEFINE_FIELDS, "define-fields.png"},   {cmd::LAYOUT_EDIT, "edit-layout.png"},
};

bool Save(const QPixmap& picture, const QDir& out, const char* file)
{
    if (picture.isNull() || !picture.save(out.filePath(QString::fromLatin1(file)))) {
        std::fprintf(stderr, "ov_manual_shots: could not make %s\n", file);
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ov_manual_shots SAMPLE.ovc OUT_DIR\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("ORVANELLE_INI", settings.filePath("ORVANELL.INI").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", settings.filePath("cache").toLocal8Bit());
    QApplication application(argc, argv);
    const QString sample = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    bool ok = true;
    {
        COrvanelleApp app;
        if (app.start({CommandLineAction::Kind::Open, {sample}}, StartOptions{false, false, 1})) {
            std::fprintf(stderr, "ov_manual_shots: the editor did not start on %s\n", argv[1]);
            return 1;
        }
        CMainFrame& frame = *app.mainFrame();
        frame.resize(1000, 680);
        QApplication::processEvents();
        ok = Save(frame.grab(), out, "chart-window.png") && ok;

        for (const FormShot& shot : FORMS) {
            bool opened = false;
            QTimer::singleShot(0, [&] {
                auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!form)
                    return;
                opened = true;
                QApplication::processEvents();
                ok = Save(form->grab(), out, shot.file) && ok;
                form->reject();
            });
            app.router().execute(shot.command);
            if (!opened) {
                std::fprintf(stderr, "ov_manual_shots: command %d opened no form for %s\n", shot.command,
                             shot.file);
                ok = false;
            }
        }

        app.exitInstance();
    }
    return ok ? 0 : 1;
}
