// The structure commands through the real route: a field added with Define Fields reaches the
// boxes, the chart file and the outline text.
#include "app_fixture.h"

#include "editor/command_ids.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class DefinitionCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
    }
    // Runs a command whose form is worked by `work` while it is open.
    void runWithForm(int id, std::function<void(QDialog&)> work)
    {
        bool worked = false;
        // The timer has to be set before the command runs, because execute() does not return until
        // the modal form closes. The form's own event loop then fires it.
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // A failed assertion leaves just this lambda, so `worked` stays false and the check
            // after the command reports it.
            ASSERT_NE(form, nullptr);
            work(*form);
            worked = true;
        });
        ASSERT_TRUE(m_app->router().execute(id));
        EXPECT_TRUE(worked);
    }
};

TEST_F(DefinitionCommandsTest, APhoneFieldReachesTheChartFileAndTheOutlineText)
{
    // Controls are found by their numeric id as object name: 1301 takes the name, 1303 adds the
    // field, and 1 closes the form with OK.
    runWithForm(cmd::DEFINE_FIELDS, [](QDialog& form) {
        form.findChild<QLineEdit*>("1301")->setText("Phone");
        form.findChild<QPushButton*>("1303")->click();
        form.findChild<QPushButton*>("1")->click();
    });
    const std::vector<std::string>& names = document().doc().m_template->m_fieldNames;
    ASSERT_EQ(names.back(), "Phone");
    EXPECT_TRUE(document().isModified());
    // The new field was appended, so its index is the last one, and that index addresses the same
    // field in a box's texts.
    const std::size_t phone = names.size() - 1;
    document().doc().m_current->object->setText(phone, "555-0100");

    const std::string saved = m_dir.filePath("phones.ovc").toStdString();
    ASSERT_TRUE(document().files().save(saved, true));
    // The outline is written from the reopened document, so the field and the number must have
    // survived the chart file and not just the memory of the first document.
    CChartDoc* reopened = m_app->openDocumentFile(saved);
    ASSERT_NE(reopened, nullptr);
    const std::string outline = m_dir.filePath("phones.txt").toStdString();
    ASSERT_TRUE(reopened->exportChart(SaveKind::OutlineText, outline));
    QFile text(QString::fromStdString(outline));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = text.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    // The first line holds the field names, separated by tabs. trimmed() takes off a carriage
    // return left by the split at '\n', which would make endsWith() fail.
    EXPECT_TRUE(lines[0].trimmed().endsWith("\tPhone")) << lines[0].toStdString();
    bool found = false;
    for (const QByteArray& line : lines)
        found = found || line.trimmed().endsWith("\t555-0100");
    EXPECT_TRUE(found) << "the current box's line ends with its phone number";
}

TEST_F(DefinitionCommandsTest, UseDefaultAndDeleteUnusedFollowTheirEnablers)
{
    EXPECT_TRUE(frame().action(cmd::USE_DEFAULT)->isEnabled());
    // The expected state is read from the template, so the test holds whether or not the sample
    // has unused layouts.
    const bool unused = document().doc().m_template->layouts().anyUnused();
    frame().updateCommands();
    EXPECT_EQ(frame().action(cmd::DELETE_UNUSED_LAYOUTS)->isEnabled(), unused);
    ASSERT_TRUE(m_app->router().execute(cmd::USE_DEFAULT));
    EXPECT_TRUE(document().isModified());
}

// Define Layouts' Edit opens the layout editor on the chosen layout, and the editor's Size button
// opens Box Size on its working copy: three forms deep, each closed by Cancel, nothing changed.
TEST_F(DefinitionCommandsTest, EditFromDefineLayoutsReachesTheLayoutEditorAndItsSizeForm)
{
    // Object names of the inner forms in the order they came up; the Define Layouts form itself is
    // not recorded, hence two entries at the end.
    std::vector<QString> opened;
    auto cancelTop = [&opened] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!form)
            return false;
        opened.push_back(form->objectName());
        form->reject();
        return true;
    };
    runWithForm(cmd::DEFINE_LAYOUTS, [&](QDialog& defineLayouts) {
        // Every level sets its timer just before the click that opens the next form, since that
        // click blocks until the form has closed. A timer set after the click would find the form
        // already gone.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            opened.push_back(editor->objectName());
            auto* size = editor->findChild<QPushButton*>("1518");
            ASSERT_NE(size, nullptr);
            EXPECT_TRUE(size->isEnabled()) << "the measurement forms are connected";
            QTimer::singleShot(0, [&] { cancelTop(); });
            size->click();
            // Runs once Box Size has closed. Closing the editor here in turn lets the click on
            // 1408 return to the outermost form.
            editor->reject();
        });
        defineLayouts.findChild<QPushButton*>("1408")->click();
        defineLayouts.accept();
    });
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "1500") << "the layout editor";
    EXPECT_EQ(opened[1], "1900") << "Box Size, opened from it";
    EXPECT_FALSE(document().isModified());
}
