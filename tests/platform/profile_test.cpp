/*
 * Checks the INI profile from its text up to the settings stored in it: lookups and edits in
 * memory, the choice of the file's path, writes to disk, then preferences and window placement.
 * The edit tests compare the whole text, so a lost comment, blank line or line break shows up. The
 * disk tests get a fresh temporary folder each and mostly read the file back raw through ReadAll,
 * which keeps the parser under test out of the comparison. Placements travel between Qt geometry
 * and a State entry of ten numbers, the last four being left, top, right and bottom.
 */
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// An unreadable file gives a marker text instead of an empty string, so it cannot pass for an
// empty file in a comparison.
std::string ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll().toStdString();
}

// Returns void because ASSERT_TRUE requires it; a failed open ends this helper but not the calling
// test. The folder must exist already. The QFile destructor closes the file, so the text can be
// read back on return.
void WriteAll(const QString& path, std::string_view text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // A null value removes the variable, while an empty but non-null one sets it to empty text.
    // The old state is captured in the initialisers, before the body changes it. The name is kept
    // as a bare pointer and must outlive the object, as a literal does.
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    // Lets the destructor tell a variable that was set to empty text from one that was not set at
    // all.
    bool m_had;
    QByteArray m_old;
};

// Holds one trap per lookup rule: a key given twice in one section, a line without "=", a
// commented-out key, a header with inner blanks and trailing text, and a second Preferences
// section that has the only live AutoEdit.
const char* const s_sample = "; written by hand\n"
                             "[Preferences]\n"
                             "  saveonexit = 0 \n"
                             "TemplateFile=C:\\ORG\\a,b \"c\"=d\n"
                             "SaveOnExit=1\n"
                             "no equals sign here\n"
                             ";AutoEdit=1\n"
                             "Empty=\n"
                             "\n"
                             "[ window ] trailing text\n"
                             "State=0,1,-1,-1,-1,-1,10,20,810,620\n"
                             "[PREFERENCES]\n"
                             "AutoEdit=1\n";

} // namespace

TEST(ProfileFile, LookupFollowsProfileRules)
{
    const ProfileFile profile = ProfileFile::fromText(s_sample);
    struct Case {
        const char* section;
        const char* key;
        // nullopt means that the key is not found, which differs from the empty text that "Empty="
        // gives.
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {"Preferences", "SaveOnExit", "0"},                      // any case, blanks trimmed, the first wins
        {"preferences", "TEMPLATEFILE", "C:\\ORG\\a,b \"c\"=d"}, // verbatim: no escapes, no splitting
        {"Preferences", "Empty", ""},
        {"Preferences", "no equals sign here", std::nullopt},
        {"Preferences", ";AutoEdit", std::nullopt}, // a comment is no key
        {"Preferences", "AutoEdit", std::nullopt},  // a later section of the same name is not read
        {"Window", "State", "0,1,-1,-1,-1,-1,10,20,810,620"},
        {"Window", "SaveOnExit", std::nullopt},
        {"Missing", "State", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(profile.value(c.section, c.key), c.expected);
    }
    EXPECT_EQ(profile.toText(), s_sample); // reading changes nothing
}

TEST(ProfileFile, EditsKeepEveryOtherLine)
{
    struct Case {
        const char* name;
        const char* before;
        const char* section;
        const char* key;
        // nullopt deletes the key; an empty text stores "key=".
        std::optional<std::string_view> value;
        const char* after;
    };
    // Replacing rewrites the first match as a whole line in the caller's spelling, so " x = 1 "
    // becomes "X=5", and leaves X=2 alone because lookups stop at the first match. Deleting must
    // remove both a=1 and A=3: with only the first gone, the second would become the key's value.
    // A new key goes before the blank lines that end its section, so "; next" stays next to [Q].
    const Case cases[] = {
        {"replaceFirstMatch", "; c\n[P]\n x = 1 \nX=2\n", "p", "X", "5", "; c\n[P]\nX=5\nX=2\n"},
        {"addBeforeBlankLines", "[P]\na=1\n\n; next\n[Q]\n", "P", "b", "2", "[P]\na=1\nb=2\n\n; next\n[Q]\n"},
        {"addToEmptySection", "[P]\n[Q]\n", "P", "b", "2", "[P]\nb=2\n[Q]\n"},
        {"addAfterKeysAndTheirComments", "[P]\n; about a\na=1 ; kept\n", "P", "b", "2",
         "[P]\n; about a\na=1 ; kept\nb=2\n"},
        {"newSectionAtEnd", "[P]\na=1\n", "Window", "ShowToolbar", "0",
         "[P]\na=1\n\n[Window]\nShowToolbar=0\n"},
        {"newSectionInEmptyFile", "", "P", "a", "", "[P]\na=\n"},
        {"deleteEveryMatch", "[P]\na=1\nb=2\nA=3\n[Q]\na=4\n", "P", "a", std::nullopt,
         "[P]\nb=2\n[Q]\na=4\n"},
        {"deleteAbsent", "[P]\nb=2\n", "Q", "a", std::nullopt, "[P]\nb=2\n"},
        {"keepCrLf", "[P]\r\na=1\r\n", "P", "a", "2", "[P]\r\na=2\r\n"},
        {"lastLineWithoutBreak", "[P]\na=1", "P", "b", "2", "[P]\na=1\nb=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile profile = ProfileFile::fromText(c.before);
        profile.setValue(c.section, c.key, c.value);
        EXPECT_EQ(profile.toText(), c.after);
        // For the delete rows this expects nullopt, which a surviving duplicate would break.
        EXPECT_EQ(profile.value(c.section, c.key), c.value);
    }
}

TEST(ProfilePath, EnvironmentChoosesTheFile)
{
    {
        ScopedEnv ini("ORVANELLE_INI", "/somewhere/test.ini");
        EXPECT_EQ(ProfilePath(), "/somewhere/test.ini");
    }
    // Stays unset to the end of the test: a value inherited from the developer's shell would name
    // the file directly, as in the block above, and hide the fallbacks.
    ScopedEnv ini("ORVANELLE_INI", QByteArray());
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(ProfilePath(), "/cfg/orvanelle/ORVANELL.INI");
    }
    // With both variables unset, the path falls back to .config in the home folder.
    ScopedEnv config("XDG_CONFIG_HOME", QByteArray());
    EXPECT_EQ(ProfilePath(), QDir::homePath() + "/.config/orvanelle/ORVANELL.INI");
}

class ProfileOnDisk : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Must be declared after m_dir, which its initialiser uses. The orvanelle folder does not
    // exist yet, so the first write has to create it.
    QString m_path = m_dir.filePath("orvanelle/ORVANELL.INI");
};

TEST_F(ProfileOnDisk, WritesCreateTheFolderAndKeepOutsideChanges)
{
    ASSERT_TRUE(WriteProfileString(m_path, "Preferences", "AutoEdit", "1"));
    EXPECT_EQ(ReadAll(m_path), "[Preferences]\nAutoEdit=1\n");

    // Another program (or the user) edits the file between two writes: its lines stay.
    WriteAll(m_path, "[Preferences]\nAutoEdit=1\n; mine\n[Recent File List]\nFile1=/a.ovc\n");
    // The key is found despite its different case, and its section header stays even though just a
    // comment is left below it.
    ASSERT_TRUE(WriteProfileString(m_path, "preferences", "autoedit", std::nullopt));
    ASSERT_TRUE(WriteProfileEntries(m_path, {{"Window", "ShowToolbar", "0"}}));
    EXPECT_EQ(ReadAll(m_path),
              "[Preferences]\n; mine\n[Recent File List]\nFile1=/a.ovc\n\n[Window]\nShowToolbar=0\n");
    EXPECT_EQ(QDir(m_dir.filePath("orvanelle")).entryList(QDir::Files),
              QStringList{"ORVANELL.INI"}); // no leftovers
}

TEST_F(ProfileOnDisk, FailedWritesLeaveTheFileAsItWas)
{
    ASSERT_TRUE(WriteProfileString(m_path, "P", "a", "1"));
    const std::string before = ReadAll(m_path);

    // A line break would turn into other keys when read back.
    EXPECT_FALSE(WriteProfileString(m_path, "P", "a", "1\n[Q]\nb=2"));
    // One bad entry refuses the whole batch: a=2 would be valid by itself but is not written
    // either. A lone carriage return counts as a line break too.
    EXPECT_FALSE(WriteProfileEntries(m_path, {{"P", "a", "2"}, {"P", "b", "x\ry"}}));
    EXPECT_EQ(ReadAll(m_path), before);

    // Something that cannot be read as a file is not overwritten with what little is known.
    const QString folderPath = m_dir.filePath("orvanelle");
    // A failed read must differ from an empty profile, or the write below would start from nothing
    // and replace what is there.
    EXPECT_FALSE(ReadProfileFile(folderPath));
    EXPECT_FALSE(WriteProfileString(folderPath, "P", "a", "2"));
    EXPECT_TRUE(QFileInfo(folderPath).isDir());

    // Placed here because the checks above do not depend on permissions and should run for root as
    // well.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    // The file can be written but not read. A write has to give up, since the other lines it
    // should keep are unknown.
    QFile::setPermissions(m_path, QFileDevice::WriteOwner);
    EXPECT_FALSE(ReadProfileFile(m_path));
    EXPECT_FALSE(WriteProfileString(m_path, "P", "a", "2"));
    // ReadAll needs the read permission back.
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ReadAll(m_path), before);

    // No temporary file can be made beside it: the old file stays whole.
    const QString folder = m_dir.filePath("orvanelle");
    // The file itself stays writable; what is denied is creating a new entry in its folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(WriteProfileString(m_path, "P", "a", "2"));
    // Also needed for cleanup: QTemporaryDir cannot delete files from a folder without write
    // permission.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(ReadAll(m_path), before);
}

TEST_F(ProfileOnDisk, PreferencesRoundTripForcedAndUnforced)
{
    Preferences p;
    p.saveOnExit = false;
    p.autoEdit = true;
    // The comma and the blank check that the path is stored verbatim and not split into fields.
    p.templateFile = "/home/ann/charts/base, new.ovt";
    p.centimetres = true;

    // At close with SaveOnExit off only SaveOnExit is written.
    ASSERT_TRUE(WritePreferences(m_path, p, false));
    EXPECT_EQ(ReadAll(m_path), "[Preferences]\nSaveOnExit=0\n");

    // The dialog's Save writes everything; the values read back.
    ASSERT_TRUE(WritePreferences(m_path, p, true));
    // The measure of 1 would give inches by default, so centimetres can be true here only if it
    // was read from the file.
    const Preferences back = LoadPreferences(*ReadProfileFile(m_path), 1, {});
    EXPECT_FALSE(back.saveOnExit);
    EXPECT_TRUE(back.autoEdit);
    EXPECT_EQ(back.templateFile, p.templateFile);
    EXPECT_TRUE(back.centimetres);

    p.windowState = StoredPlacement(QRect(10, 20, 800, 600), Qt::WindowMaximized);
    p.showToolbar = false;
    p.childFrame = 1;
    ASSERT_TRUE(WriteWindowEntries(m_path, p, true));
    const Preferences window = LoadPreferences(*ReadProfileFile(m_path), 1, {QRect(0, 0, 1024, 768)});
    EXPECT_EQ(window.windowState, p.windowState);
    // Right and bottom are exclusive: 10 + 800 = 810 and 20 + 600 = 620, where QRect::right() and
    // bottom() would give 809 and 619. A maximised window is stored as flag 2 with show command 3,
    // next to its normal rectangle.
    EXPECT_EQ(window.windowState->toText(), "2,3,-1,-1,-1,-1,10,20,810,620");
    EXPECT_FALSE(window.showToolbar);
    EXPECT_TRUE(window.showStatusbar);
    EXPECT_EQ(window.childFrame, 1);
}

TEST(LoadPreferences, PlacementOffEveryScreenIsDropped)
{
    // The screens lie side by side and cover x from 0 to 3199, so a window that starts at 3200 is
    // just outside.
    const std::vector<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        const char* name;
        const char* state;
        bool kept;
    };
    // Edges decide the close cases: -799,-599,1,1 still covers the pixel at 0,0, while
    // -800,-600,0,0 ends at -1,-1 because right and bottom are exclusive. In the last row the
    // width would be 2147483647 + 2147483648 = 4294967295, more than an int holds.
    const Case cases[] = {
        {"onFirst", "0,1,-1,-1,-1,-1,10,20,810,620", true},
        {"onSecond", "0,1,-1,-1,-1,-1,2000,100,2600,700", true},
        {"overlapsCornerByOnePixel", "0,1,-1,-1,-1,-1,-799,-599,1,1", true},
        {"touchesWithoutOverlap", "0,1,-1,-1,-1,-1,-800,-600,0,0", false},
        {"right of every screen", "0,1,-1,-1,-1,-1,3200,0,4000,600", false},
        {"below every screen", "0,1,-1,-1,-1,-1,0,1100,800,1700", false},
        {"inverted", "0,1,-1,-1,-1,-1,810,620,10,20", false},
        {"empty", "0,1,-1,-1,-1,-1,10,20,10,620", false},
        {"wider than any rectangle", "0,1,-1,-1,-1,-1,-2147483648,0,2147483647,600", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProfileFile profile = ProfileFile::fromText(std::string("[Window]\nState=") + c.state + "\n");
        EXPECT_EQ(LoadPreferences(profile, 1, screens).windowState.has_value(), c.kept);
        // Without a screen list even the inverted and empty rectangles are kept, so whoever uses
        // the placement has to cope with them, as StartupPlacement does for an unusable one.
        EXPECT_TRUE(LoadPreferences(profile, 1, {}).windowState) << "kept while no screen is known";
    }
}

TEST(LoadPreferences, OutsideValuesFallBackToDefaults)
{
    const ProfileFile profile = ProfileFile::fromText("[preferences]\nDragInsertThreshold=0\nUnits=\n"
                                                      "[WINDOW]\nChildFrame=0\nShowToolbar=0\n");
    const Preferences p = LoadPreferences(profile, 0, {});
    // 0 is not accepted for the threshold or the child frame, which take their defaults of 10 and
    // 3, but it is a valid "off" for the toolbar.
    EXPECT_EQ(p.dragInsertThreshold, 10);
    EXPECT_EQ(p.childFrame, 3);
    EXPECT_FALSE(p.showToolbar);
    EXPECT_TRUE(p.centimetres); // "Units=" holds no digits: 0, centimetres
    EXPECT_TRUE(LoadPreferences(ProfileFile(), 0, {}).centimetres) << "absent: the system's metric setting";
    EXPECT_FALSE(LoadPreferences(ProfileFile(), 1, {}).centimetres);
}

TEST(WindowPlacement, StoredAndRestored)
{
    const QRect screen(0, 0, 1024, 768);
    const WindowState normal = StoredPlacement(QRect(10, 20, 800, 600), Qt::WindowNoState);
    EXPECT_EQ(normal.toText(), "0,1,-1,-1,-1,-1,10,20,810,620");
    // Minimised wins as show command 2, and flag 2 remembers that the window was maximised before.
    EXPECT_EQ(StoredPlacement(QRect(10, 20, 800, 600), Qt::WindowMinimized | Qt::WindowMaximized).toText(),
              "2,2,-1,-1,-1,-1,10,20,810,620");

    struct Case {
        const char* name;
        std::optional<WindowState> stored;
        // The show command the program is started with, as opposed to the one inside the stored
        // state.
        int startShow;
        QRect normal;
        Qt::WindowStates states;
    };
    const auto withShow = [&](int flags, int show) {
        WindowState s = normal;
        s.flags = flags;
        s.showCommand = show;
        return s;
    };
    // A stored show command applies to a normal start, but a start as minimised overrides it and
    // keeps the maximised state for restoring. A stored 0, hidden, opens as a normal window, since
    // the user could not reach it otherwise. With nothing stored, or a rectangle of no size such
    // as 50,50,50,50, the default rectangle is used.
    const Case cases[] = {
        {"stored", normal, SHOW_NORMAL, QRect(10, 20, 800, 600), Qt::WindowNoState},
        {"storedMaximised", withShow(2, 3), SHOW_NORMAL, QRect(10, 20, 800, 600), Qt::WindowMaximized},
        {"startedMinimised", withShow(2, 3), SHOW_MINIMIZED, QRect(10, 20, 800, 600),
         Qt::WindowMinimized | Qt::WindowMaximized},
        {"storedHidden", withShow(0, 0), SHOW_NORMAL, QRect(10, 20, 800, 600), Qt::WindowNoState},
        {"nothingStored", std::nullopt, SHOW_NORMAL, QRect(0, 0, 1024, 736), Qt::WindowNoState},
        {"nothingStoredMaximised", std::nullopt, SHOW_MAXIMIZED, QRect(0, 0, 1024, 736), Qt::WindowMaximized},
        {"unusableRectangle", WindowState{0, 1, -1, -1, -1, -1, 50, 50, 50, 50}, SHOW_NORMAL,
         QRect(0, 0, 1024, 736), Qt::WindowNoState},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 32 is height kept free at the bottom of the default rectangle: 768 - 32 = 736, at
        // the full width of 1024.
        const WindowPlacement placement = StartupPlacement(c.stored, c.startShow, screen, 32);
        EXPECT_EQ(placement.normal, c.normal);
        EXPECT_EQ(placement.states, c.states);
    }
}
