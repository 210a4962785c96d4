// Help: where the collection is found, what F1 shows, every command's topic in the built manual,
// the full-text search, and F1 inside a form.
#include "app_fixture.h"

#include "shell/chelpwindow.h"
#include "shell/commands.h"
#include "shell/help_commands.h"
#include "shell/help_topics.h"

#include "editor/command_ids.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEngine>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {
// The path of the built collection comes from a macro, so these tests read the real manual and not
// a sample.
const QString s_collection = QStringLiteral(OV_HELP_COLLECTION);
} // namespace

TEST(HelpTopics, CollectionIsLookedForInOrder)
{
    // The share folder is looked for beside the program's folder and then one level higher:
    // /opt/ov/bin gives /opt/ov/share first and /opt/share second.
    EXPECT_EQ(HelpCollectionCandidates("/opt/ov/bin", ""),
              QStringList(
                  {"/opt/ov/share/orvanelle/help/orvanelle.qhc", "/opt/share/orvanelle/help/orvanelle.qhc"}));
    EXPECT_EQ(HelpCollectionCandidates("/b/app/orvanelle", "/x/h.qhc").front(), "/x/h.qhc")
        << "the environment's file comes first";
}

TEST(HelpTopics, FormBeforeMenuBeforeContents)
{
    struct Case {
        const char* name;
        // An empty `form` means no form is open, an empty `highlighted` that no menu item is
        // marked, and an empty `expected` asks for the contents page.
        std::optional<int> form, highlighted, expected;
    };
    const Case cases[] = {
        {"nothing: contents", std::nullopt, std::nullopt, std::nullopt},
        {"highlighted menu item", std::nullopt, 33033, 33033},
        {"an open form wins", 32768, 33033, 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecideHelpRequest(c.form, c.highlighted), HelpRequest{c.expected});
    }
}

TEST(HelpCollection, EveryCommandHasATopic)
{
    QHelpEngineCore engine(s_collection);
    // The engine answers no queries before setupData() has opened the collection.
    ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
    std::vector<int> ids;
    for (const CommandRow& row : CommandTable()) {
        // Rows with id 0 have no command to look up.
        if (row.id != 0)
            ids.push_back(row.id);
    }
    // The recent-file commands are added as a range, so that every slot needs a topic as well.
    for (int id = cmd::FILE_MRU_FIRST; id <= cmd::FILE_MRU_LAST; ++id)
        ids.push_back(id);
    for (int id : ids) {
        const QList<QHelpLink> links = engine.documentsForIdentifier(HelpIdentifier(id));
        // An assertion and not an expectation, because front() below must not be called on an
        // empty list.
        ASSERT_FALSE(links.isEmpty()) << "command " << id << " has no help topic";
        // A link shows just that the identifier is registered; reading its data shows that the
        // page is really in the manual.
        EXPECT_FALSE(engine.fileData(links.front().url).isEmpty()) << "command " << id;
    }
    EXPECT_FALSE(engine.fileData(HelpPage("index.html")).isEmpty());
    EXPECT_FALSE(engine.fileData(HelpPage("using-help.html")).isEmpty());
}

TEST(HelpCollection, FullTextSearchFindsAssistant)
{
    QTemporaryDir dir;
    // Indexing writes its files next to the collection, so the test works on a copy in a temporary
    // folder. The .qch file has to be copied beside it, because the collection refers to it by a
    // relative path.
    const QString copy = dir.filePath("orvanelle.qhc");
    ASSERT_TRUE(QFile::copy(s_collection, copy));
    ASSERT_TRUE(
        QFile::copy(QFileInfo(s_collection).dir().filePath("orvanelle.qch"), dir.filePath("orvanelle.qch")));
    QHelpEngine engine(copy);
    ASSERT_TRUE(engine.setupData());
    QHelpSearchEngine* search = engine.searchEngine();
    // The spy is connected before the work starts, or a quick finish could be missed and the wait
    // would run into its limit of 20 seconds. Indexing and searching both run in the background
    // and report their end by signal.
    QSignalSpy indexed(search, &QHelpSearchEngine::indexingFinished);
    search->reindexDocumentation();
    ASSERT_TRUE(indexed.wait(20000));
    QSignalSpy searched(search, &QHelpSearchEngine::searchingFinished);
    search->search(QStringLiteral("assistant"));
    ASSERT_TRUE(searched.wait(20000));
    bool marks = false;
    // Looks through the whole result list, so the place of the page in the ranking does not
    // matter.
    for (const QHelpSearchResult& result : search->searchResults(0, search->searchResultCount()))
        marks = marks || result.url().fileName() == QStringLiteral("marks.html");
    EXPECT_TRUE(marks) << "the marks page explains assistants";
}

class HelpTest : public AppFixture {
protected:
    void SetUp() override
    {
        // Both variables must be set before the application starts, so that it finds the built
        // manual and puts its cache files in a folder that goes away with the fixture.
        qputenv("ORVANELLE_HELP", s_collection.toLocal8Bit());
        qputenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit());
        AppFixture::SetUp();
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
    }
    void TearDown() override { qunsetenv("ORVANELLE_HELP"); }

    QTemporaryDir m_cache;
};

TEST_F(HelpTest, ContentsUsingHelpAndTheIndex)
{
    HelpCommands& help = *m_app->helpCommands();
    EXPECT_TRUE(frame().action(cmd::HELP_INDEX)->isEnabled());
    ASSERT_TRUE(m_app->router().execute(cmd::HELP_INDEX));
    ASSERT_NE(help.window(), nullptr);
    EXPECT_EQ(help.window()->currentPage().fileName(), "index.html");
    EXPECT_FALSE(help.window()->browser()->toPlainText().isEmpty())
        << "the page was read from the collection";
    // The link is relative and is resolved against the page on show, here index.html.
    help.window()->followLink(QUrl("marks.html"));
    EXPECT_EQ(help.window()->currentPage().fileName(), "marks.html")
        << "a link between pages stays in the manual";
    ASSERT_TRUE(m_app->router().execute(cmd::HELP_USING));
    EXPECT_EQ(help.window()->currentPage().fileName(), "using-help.html");
    ASSERT_TRUE(m_app->router().execute(cmd::HELP_SEARCH));
    EXPECT_EQ(help.window()->tabs()->currentIndex(), 1) << "the index, with an empty keyword";
}

TEST_F(HelpTest, TheKeysThatCloseAWindowCloseTheHelp)
{
    HelpCommands& help = *m_app->helpCommands();
    // The first key hides the window, so every round opens the help again before it sends its own
    // key.
    for (const QKeySequence& key : {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)}) {
        SCOPED_TRACE(key.toString().toStdString());
        ASSERT_TRUE(m_app->router().execute(cmd::HELP_INDEX));
        CHelpWindow* window = help.window();
        ASSERT_NE(window, nullptr);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        // The key is sent to the browser inside the window, where the focus is when somebody
        // reads; it has to reach the window from there.
        QTest::keySequence(window->browser(), key);
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(HelpTest, ContextHelpShowsTheNextCommandsTopicInsteadOfRunningIt)
{
    HelpCommands& help = *m_app->helpCommands();
    ASSERT_TRUE(m_app->router().execute(cmd::CONTEXT_HELP));
    EXPECT_TRUE(help.inHelpMode());
    EXPECT_EQ(frame().messageText(), "Select an object on which to get Help");
    const int before = document().doc().m_tree->count();
    // Triggers the action as a menu choice would. In help mode the choice is turned into a request
    // for that command's topic, which also ends the mode, so a later choice runs as usual.
    frame().action(cmd::INSERT_BELOW)->trigger();
    EXPECT_EQ(document().doc().m_tree->count(), before) << "the command did not run";
    EXPECT_FALSE(help.inHelpMode());
    ASSERT_NE(help.window(), nullptr);
    EXPECT_EQ(help.window()->currentPage().fileName(), "editing.html");

    ASSERT_TRUE(m_app->router().execute(cmd::CONTEXT_HELP));
    QTest::keyClick(&frame(), Qt::Key_Escape);
    EXPECT_FALSE(help.inHelpMode()) << "Escape leaves the mode";
}

TEST_F(HelpTest, AFormsHelpButtonShowsItsCommandsTopic)
{
    HelpCommands& help = *m_app->helpCommands();
    QUrl shown;
    QTimer::singleShot(0, [&] {
        // Runs inside the form's event loop, as execute() below blocks until the form is closed.
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        auto* button = form->findChild<QPushButton*>("100");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        button->click();
        // The page is noted while the form is still open, so what is checked is the effect of the
        // button and not of closing.
        if (help.window())
            shown = help.window()->currentPage();
        form->reject();
    });
    m_app->router().execute(cmd::LAYOUT_EDIT);
    EXPECT_EQ(shown.fileName(), "layouts.html");
}

TEST_F(HelpTest, F1InsideAFormShowsTheFormsTopic)
{
    HelpCommands& help = *m_app->helpCommands();
    QUrl shown;
    QTimer::singleShot(0, [&] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        // The key goes to the control with the focus, as a real key press would, and has to find
        // its way up to the form. Without such a control the form gets it directly.
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_F1);
        if (help.window()) {
            shown = help.window()->currentPage();
            // A modal form blocks input to windows that are not its children, so the help window
            // has to become a child of the form to be usable.
            EXPECT_EQ(help.window()->parentWidget(), form) << "reachable while the form is modal";
        }
        static_cast<QDialog*>(form)->reject();
    });
    m_app->router().execute(cmd::PREFERENCES);
    EXPECT_EQ(shown.fileName(), "settings.html");
    ASSERT_NE(help.window(), nullptr);
    // A Qt parent deletes its children, so the help window would go down with the form if it kept
    // that parent.
    EXPECT_EQ(help.window()->parentWidget(), nullptr) << "given back when the form closed";
}
