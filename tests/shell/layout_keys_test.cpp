// The layout editors in the running editor: Shift+Enter and Shift+F7 open them through the
// command route, the Layout and Chart menus enable them, and OK marks the chart modified.
#include "app_fixture.h"

#include "dialogs/clayoutdialog.h"
#include "editor/cdiagramview.h"
#include "editor/command_ids.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class LayoutKeysTest : public AppFixture {};
} // namespace

TEST_F(LayoutKeysTest, ShiftEnterAndShiftF7OpenTheLayoutEditors)
{
    ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
    frame().activateWindow();
    QApplication::setActiveWindow(&frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    frame().updateCommands();
    EXPECT_TRUE(frame().action(cmd::LAYOUT_EDIT)->isEnabled());
    EXPECT_TRUE(frame().action(cmd::BORDER_LAYOUT)->isEnabled());

    std::vector<QString> opened;
    document().layoutCommands().setRunner([&](CLayoutDialog& dialog) {
        opened.push_back(dialog.windowTitle());
        return dialog.objectName() == "1500"; // OK on the box form, Cancel on the border form
    });
    const WLayout* layout = document().doc().m_current->object->layout();
    ASSERT_NE(layout, nullptr);
    QWidget* view = frame().activeView();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_F7, Qt::ShiftModifier);
    EXPECT_FALSE(document().isModified()) << "Cancel changes nothing";
    QTest::keyClick(view, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "Edit Border Layout");
    EXPECT_EQ(opened[1], "Edit Layout - " + QString::fromStdString(layout->m_name));
    EXPECT_TRUE(document().isModified());
}
