// The Preferences dialog and the About box, found by their control ids.
#include "dialogs/scripted_prompts.h"

#include "dialogs/about_box.h"
#include "dialogs/cpreferencesdialog.h"

#include "model/intl_settings.h"
#include "platform/profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {
// The control with that id. A missing one fails the test by an exception, which GoogleTest reports
// for this test alone, instead of the null pointer ending every test of the binary.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    if (!control)
        throw std::runtime_error("no control " + std::to_string(id) + " of the expected type");
    return control;
}
} // namespace

TEST(DialogsTestSupport, MissingControlFailsOnlyItsTest)
{
    QWidget dialog;
    EXPECT_THROW(Control<QCheckBox>(dialog, 1702), std::runtime_error);
}

TEST(PreferencesDialog, ShowsSavesAndBrowses)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("ORVANELL.INI");
    Preferences current;
    current.autoEdit = true;
    current.initialLayout = 1;
    current.counterFormat = 9; // out of range: shown as the first entry
    ScriptedPrompts prompts;
    const WIntlSettings intl;
    CPreferencesDialog dialog(current, ini, prompts, intl);

    EXPECT_TRUE(Control<QCheckBox>(dialog, 1702)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, 1713)->isChecked());
    EXPECT_EQ(Control<QComboBox>(dialog, 1709)->count(), 26);
    EXPECT_EQ(Control<QComboBox>(dialog, 1710)->currentText(), "1.2.3");
    EXPECT_EQ(Control<QComboBox>(dialog, 1711)->currentIndex(), 0);

    // Browse keeps the chosen path exactly as it is spelled.
    const QString chosen = dir.filePath("Templates Mixed.OVT");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    prompts.files.push_back({chosen.toStdString(), 0});
    Control<QPushButton>(dialog, 1708)->click();
    EXPECT_EQ(prompts.fileTitles.back(), "Select Template");
    EXPECT_EQ(Control<QLineEdit>(dialog, 1705)->text(), chosen);

    // Save writes what the dialog shows; the values in use stay until OK.
    Control<QCheckBox>(dialog, 1703)->setChecked(true);
    Control<QPushButton>(dialog, 1707)->click();
    const ProfileFile profile = ReadProfileFile(ini).value_or(ProfileFile{});
    EXPECT_EQ(profile.value("Preferences", "CopyText"), ProfileText("1"));
    EXPECT_EQ(profile.value("Preferences", "TemplateFile"), ProfileText(chosen.toStdString()));
    EXPECT_FALSE(current.copyText);

    Control<QComboBox>(dialog, 1710)->setCurrentIndex(2);
    const PreferencesChange change = dialog.apply(current);
    EXPECT_TRUE(change.renumber);
    EXPECT_TRUE(current.copyText);
    EXPECT_EQ(current.outlineFormat, 3);
    EXPECT_EQ(current.templateFile, chosen.toStdString());
}

// Save into a settings file that cannot be written says so.
TEST(PreferencesDialog, SaveThatFailsIsReported)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocker")); // a file where the folder would have to be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Preferences current;
    ScriptedPrompts prompts;
    const WIntlSettings intl;
    CPreferencesDialog dialog(current, dir.filePath("blocker/ORVANELL.INI"), prompts, intl);
    Control<QPushButton>(dialog, 1707)->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_NE(prompts.messages.front().find("Cannot save the settings."), std::string::npos);
}

TEST(AboutBox, FiguresAndTheirTexts)
{
    EXPECT_EQ(FiguresText(std::uint64_t{2048}), "2048 KB Free");
    EXPECT_EQ(FiguresText(std::nullopt), "Unavailable");
    const AboutFigures figures = ReadAboutFigures();
    EXPECT_TRUE(figures.memoryKb.has_value()) << "Linux reports available memory";
    CAboutBox box(figures);
    EXPECT_EQ(box.findChild<QLabel*>("memory")->text(), FiguresText(figures.memoryKb));
    EXPECT_EQ(box.findChild<QLabel*>("coprocessor")->text(), "Present");
    EXPECT_EQ(box.findChild<QLabel*>("900")->text(), "Orvanelle");
}
