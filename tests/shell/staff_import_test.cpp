// File > Import Staff List end to end: the open dialog (scripted), the form's OK, and the new chart
// holding the people below their managers; Cancel leaves no chart behind.
#include "app_fixture.h"

#include "dialogs/cstafflistdialog.h"

#include "editor/command_ids.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class StaffImportTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Wait, {}}, StartOptions{false, false, 1}));
        m_list = m_dir.filePath("people.csv");
        QFile file(m_list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "Employee ID,Name,Title,Manager ID\r\n1,Ann,Director,\r\n2,Bob,Clerk,1\r\n3,Cid,Aide,2\r\n");
    }

    // Runs the command with the list chosen in the open dialog and `button` (1 OK, 2 Cancel)
    // pressed on the form.
    void import(const char* button)
    {
        m_prompts->files.push_back({m_list.toStdString(), 0});
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            EXPECT_EQ(form->objectName(), QString::number(cmd::IMPORT_STAFF));
            form->findChild<QPushButton*>(button)->click();
            pressed = true;
        });
        ASSERT_TRUE(m_app->router().execute(cmd::IMPORT_STAFF));
        EXPECT_TRUE(pressed);
    }

    QString m_list;
};

} // namespace

TEST_F(StaffImportTest, OkMakesANewChartOfThePeople)
{
    const std::size_t before = m_app->documents().size();
    import("1");
    ASSERT_EQ(m_app->documents().size(), before + 1);
    CChartDoc& chart = *m_app->documents().back();
    const WObNTree& tree = *chart.doc().m_tree;
    ASSERT_EQ(tree.count(), 3u);
    std::string outline;
    for (const WTreeNode* node = tree.firstVisible(); node; node = WObNTree::nextVisible(node))
        outline += node->object->text(0) + std::to_string(node->level) + node->object->text(1) + " ";
    EXPECT_EQ(outline, "Ann1Director Bob2Clerk Cid3Aide ");
    EXPECT_TRUE(chart.isModified());
    EXPECT_FALSE(chart.views().empty()) << "shown in a window";
}

TEST_F(StaffImportTest, CancelLeavesNoChart)
{
    const std::size_t before = m_app->documents().size();
    import("2");
    EXPECT_EQ(m_app->documents().size(), before);
}
