// Typing box texts in the editor end to end, under the offscreen platform: the text prompt after
// inserting into a new chart, Enter on a box, Cancel, Undo of a box that got its texts, a chart
// without fields, Border Text on the printed page, and the texts saved and read back by a fresh
// document. The forms are run by the scripted prompts, which type into them as a user would.
#include "app_fixture.h"

#include "dialogs/cboxtextdialog.h"
#include "dialogs/dialog_placement.h"

#include "editor/cdiagramview.h"
#include "editor/command_ids.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class BoxTextTest : public AppFixture {
protected:
    void start(CommandLineAction action, const char* preferences = "AutoEdit=1\n")
    {
        QFile ini(m_dir.filePath("ORVANELL.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[Preferences]\n") + preferences);
        ini.close();
        ASSERT_FALSE(m_app->start(action, StartOptions{false, false, 1}));
        QApplication::setActiveWindow(&frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        frame().updateCommands();
    }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(frame().activeView(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents(); // the command the key posted
        frame().updateCommands();
    }
    COrvanelleDoc& doc() { return document().doc(); }
    std::vector<std::string> currentTexts()
    {
        return doc().m_current->object->m_texts.value_or(std::vector<std::string>{});
    }

    // A form script: the texts typed into the rows from the first (a row's text replaced when one
    // is given, left alone when nullopt), then the closing key; `seen` gets each row's text as the
    // form showed it, `first` runs before any typing.
    static std::function<void(QDialog&)> typing(std::vector<std::optional<QString>> rows,
                                                Qt::Key close = Qt::Key_Return,
                                                std::vector<std::string>* seen = nullptr,
                                                std::function<void(QDialog&)> first = {})
    {
        return [rows, close, seen, first](QDialog& dialog) {
            ASSERT_NE(dynamic_cast<CBoxTextDialog*>(&dialog), nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            if (first)
                first(dialog);
            auto* editor = dialog.findChild<QLineEdit*>("201");
            ASSERT_NE(editor, nullptr);
            for (const std::optional<QString>& row : rows) {
                if (seen)
                    seen->push_back(editor->text().toStdString());
                if (row) {
                    editor->selectAll();
                    QTest::keyClicks(editor, *row);
                }
                QTest::keyClick(editor, Qt::Key_Down);
            }
            QTest::keyClick(editor, close);
        };
    }
};
} // namespace

TEST_F(BoxTextTest, PromptAfterInsertingStoresTheTypedTextsAndGrowsTheBox)
{
    start({CommandLineAction::Kind::NewChart, {}});
    ASSERT_EQ(doc().m_tree->count(), 0u);
    WRect emptyBox;
    WRect emptyChart;
    QPoint place;
    QPoint centred;
    std::string caption;
    m_prompts->forms.push_back(
        typing({"Ada Lovelace", "Analytical Engines"}, Qt::Key_Return, nullptr, [&](QDialog& dialog) {
            // The new box was drawn before the prompt opened.
            emptyBox = doc().m_current->object->m_boxRect;
            emptyChart = doc().m_chartRect;
            caption = dialog.windowTitle().toStdString();
            place = dialog.pos();
            // Before it is shown a window's frame is not known yet.
            centred = CenteredDialogOrigin(dialog.screen()->geometry(), dialog.size());
        }));
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(m_prompts->forms.empty()) << "the prompt opened";
    ASSERT_EQ(doc().m_tree->count(), 1u);
    EXPECT_EQ(caption, "Edit Text Fields");
    EXPECT_EQ(place, centred) << "CenterDialogs is on by default";
    EXPECT_EQ(currentTexts(), (std::vector<std::string>{"Ada Lovelace", "Analytical Engines"}));
    const WRect box = doc().m_current->object->m_boxRect;
    EXPECT_GT(box.width(), emptyBox.width()) << "recalculated around the texts";
    EXPECT_GT(doc().m_chartRect.width(), emptyChart.width());
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(frame().action(cmd::EDIT_UNDO)->text(), "&Undo Insertion\tCtrl+Z")
        << "typing texts leaves the undo record alone";

    // Undo takes the box away with its texts; the next Undo brings both back.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc().m_tree->count(), 0u);
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(doc().m_tree->count(), 1u);
    EXPECT_EQ(doc().m_tree->firstVisible()->object->text(0), "Ada Lovelace");
}

TEST_F(BoxTextTest, EnterEditsTheCurrentBoxAndCancelChangesNothing)
{
    start({CommandLineAction::Kind::NewChart, {}});
    m_prompts->forms.push_back(typing({"Grace Hopper", "Rear Admiral"}));
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(currentTexts(), (std::vector<std::string>{"Grace Hopper", "Rear Admiral"}));

    std::vector<std::string> seen;
    m_prompts->forms.push_back(typing({std::nullopt, "Commodore"}, Qt::Key_Return, &seen));
    key(Qt::Key_Return);
    EXPECT_EQ(seen, (std::vector<std::string>{"Grace Hopper", "Rear Admiral"})) << "the box's texts";
    EXPECT_EQ(currentTexts(), (std::vector<std::string>{"Grace Hopper", "Commodore"}));

    document().setModified(false);
    const std::uint64_t generation = document().generation();
    m_prompts->forms.push_back(typing({"Someone Else", "Nobody"}, Qt::Key_Escape));
    key(Qt::Key_Return);
    EXPECT_TRUE(m_prompts->forms.empty());
    EXPECT_EQ(currentTexts(), (std::vector<std::string>{"Grace Hopper", "Commodore"}));
    EXPECT_FALSE(document().isModified());
    EXPECT_EQ(document().generation(), generation) << "not even recalculated";
}

TEST_F(BoxTextTest, CancelledPromptKeepsTheNewBox)
{
    start({CommandLineAction::Kind::NewChart, {}});
    m_prompts->forms.push_back(typing({"Typed"}, Qt::Key_Escape));
    key(Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(doc().m_tree->count(), 1u);
    EXPECT_EQ(currentTexts(), std::vector<std::string>{});
    EXPECT_EQ(m_prompts->formPlaces.size(), 1u);
}

TEST_F(BoxTextTest, WithoutFieldsBoxTextSaysSoAndInsertingDoesNotPrompt)
{
    start({CommandLineAction::Kind::Open, {m_chart}});
    doc().m_template->m_fieldNames.clear();
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(m_prompts->formPlaces.empty()) << "no prompt without fields";
    EXPECT_TRUE(m_prompts->messages.empty());
    key(Qt::Key_Return);
    EXPECT_TRUE(m_prompts->formPlaces.empty());
    ASSERT_EQ(m_prompts->messages.size(), 1u);
    EXPECT_EQ(m_prompts->messages[0], "Cannot edit Box text.\n\nDefine Fields before editing text.");
}

TEST_F(BoxTextTest, PromptIsOffByDefault)
{
    start({CommandLineAction::Kind::NewChart, {}}, "");
    key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(doc().m_tree->count(), 1u);
    EXPECT_TRUE(m_prompts->formPlaces.empty());
}

// The texts typed in the form are in the saved file: a fresh document reads them back.
TEST_F(BoxTextTest, TypedTextsAreSavedAndReadBack)
{
    start({CommandLineAction::Kind::Open, {m_chart}});
    m_prompts->forms.push_back(typing({QString::fromUtf8("Katherine Johnson \u00c9"), "Mathematician"}));
    key(Qt::Key_Right, Qt::AltModifier);
    m_prompts->forms.push_back(typing({std::nullopt, "Chief Mathematician"}));
    key(Qt::Key_Return);
    const std::string saved = m_dir.filePath("typed.ovc").toStdString();
    m_prompts->files.push_back({saved, 0});
    m_app->router().execute(cmd::FILE_SAVE_AS);
    ASSERT_FALSE(document().isModified());
    m_app->router().execute(cmd::FILE_CLOSE);
    ASSERT_TRUE(m_app->documents().empty());

    CChartDoc* reopened = m_app->openDocumentFile(saved);
    ASSERT_NE(reopened, nullptr);
    int found = 0;
    for (WTreeNode* node = reopened->doc().m_tree->firstVisible(); node; node = node->next) {
        // Typed text is kept in Windows-1252, as chart files hold it.
        if (node->object->text(0) == "Katherine Johnson \xC9") {
            ++found;
            EXPECT_EQ(node->object->m_texts,
                      (std::vector<std::string>{"Katherine Johnson \xC9", "Chief Mathematician"}));
        }
    }
    EXPECT_EQ(found, 1);
}

// Border Text changes the title printed on the page and leaves the chart window alone.
TEST_F(BoxTextTest, BorderTextChangesThePrintedTitle)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        if (qEnvironmentVariable("CI") == "true")
            FAIL() << "pdftotext (package poppler-utils) is missing on CI";
        GTEST_SKIP() << "pdftotext is not installed (package poppler-utils); the page text was not checked";
    }
    start({CommandLineAction::Kind::Open, {m_chart}});
    const std::string oldTitle = doc().m_template->border().text(0);
    ASSERT_FALSE(oldTitle.empty());
    ASSERT_TRUE(frame().action(cmd::BORDER_TEXT)->isEnabled());
    const std::uint64_t generation = document().generation();
    std::vector<std::string> seen;
    std::string caption;
    m_prompts->forms.push_back(
        typing({"Quarterly Structure Review"}, Qt::Key_Return, &seen,
               [&](QDialog& dialog) { caption = dialog.windowTitle().toStdString(); }));
    key(Qt::Key_F7);
    EXPECT_EQ(caption, "Edit Border Text Fields");
    EXPECT_EQ(seen, std::vector<std::string>{oldTitle});
    EXPECT_EQ(doc().m_template->border().text(0), "Quarterly Structure Review");
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(document().generation(), generation) << "the chart window does not show the border";

    const QString pdf = m_dir.filePath("border.pdf");
    m_prompts->printDialogs.push_back([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    m_app->router().execute(cmd::FILE_PRINT);
    QProcess text;
    text.start(pdftotext, {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(page.contains("Quarterly Structure Review")) << page.toStdString();
    EXPECT_FALSE(page.contains(QString::fromStdString(oldTitle))) << page.toStdString();
}

TEST_F(BoxTextTest, BorderTextNeedsBorderFields)
{
    start({CommandLineAction::Kind::Open, {m_chart}});
    doc().m_template->m_borderFieldNames.clear();
    frame().updateCommands();
    EXPECT_FALSE(frame().action(cmd::BORDER_TEXT)->isEnabled());
    key(Qt::Key_F7);
    EXPECT_TRUE(m_prompts->formPlaces.empty());
}
