/*
 * Turns help commands, F1, Help buttons and clicks made in help mode into pages of one help
 * window. A request is reduced to a command id or a page; ensureEngine opens the collection on
 * first need, and presentWindow creates the window or attaches it to the modal form in front. Help
 * mode is shared by the router's interceptor, which catches the next command, and the
 * application-wide event filter, which handles Escape and other clicks. An empty m_collection,
 * whether none was found or opening it failed, disables the commands.
 */
#include "shell/help_commands.h"

#include "shell/chelpwindow.h"
#include "shell/command_router.h"
#include "shell/help_topics.h"
#include "model/strings.h"

#include "editor/command_ids.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QToolButton>

namespace {
constexpr int HELP_DEFAULT = 57670; // the framework's plain help request: as F1

// The collection's copy in the cache folder, refreshed when the built one differs in size or age.
QString WritableCopy(const QString& collection)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty())
        return collection;
    const QDir target(QDir(cache).filePath(QStringLiteral("help")));
    if (!target.mkpath(QStringLiteral(".")))
        return collection;
    const QFileInfo source(collection);
    // For orvanelle.qhc this visits orvanelle.qhc and orvanelle.qch: the first only registers the
    // documentation, the second holds the pages, so one is of no use without the other.
    for (const QString& name : {source.fileName(), source.completeBaseName() + QStringLiteral(".qch")}) {
        const QFileInfo from(source.dir().filePath(name));
        const QFileInfo to(target.filePath(name));
        if (to.exists() && to.size() == from.size() && to.lastModified() >= from.lastModified())
            continue;
        // QFile::copy refuses to overwrite, so a stale copy has to go first. If it cannot be
        // removed, the copy fails too and the original collection is used in place.
        QFile::remove(to.filePath());
        if (!QFile::copy(from.filePath(), to.filePath()))
            return collection;
    }
    return target.filePath(source.fileName());
}

bool IsHelpCommand(int id)
{
    return id == cmd::HELP_INDEX || id == cmd::HELP_USING || id == cmd::HELP_SEARCH || id == cmd::HELP ||
           id == cmd::CONTEXT_HELP || id == HELP_DEFAULT;
}

// The command id is carried in the action's object name: "57666" gives 57666. A null action, a
// name that is no number, zero and negatives give nullopt.
std::optional<int> CommandOf(const QAction* action)
{
    bool ok = false;
    const int id = action ? action->objectName().toInt(&ok) : 0;
    return ok && id > 0 ? std::optional<int>(id) : std::nullopt;
}
} // namespace

QString FindHelpCollection()
{
    for (const QString& candidate : HelpCollectionCandidates(QCoreApplication::applicationDirPath(),
                                                             qEnvironmentVariable("ORVANELLE_HELP"))) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

HelpCommands::HelpCommands(const QString& collection, CommandRouter& router,
                           std::function<void(const std::string&)> showStatus)
    : m_collection(collection), m_router(router), m_showStatus(std::move(showStatus))
{
    // On the application object the filter sees events before their receivers do, so eventFilter
    // must return false for whatever it does not handle.
    qApp->installEventFilter(this);
}

HelpCommands::~HelpCommands()
{
    // Leaving the mode takes back the interceptor, which captures this, and the override cursor.
    // It can also call m_showStatus, so the router and whatever that callback uses must still
    // exist here.
    setHelpMode(false);
    // Deleted before m_engine, on which it was built. The QPointer is already null if a parent
    // form took the window with it.
    delete m_window;
}

// Opens the engine once. A failed setup clears m_collection, so there is no second try and
// updateCommand disables the commands from then on.
bool HelpCommands::ensureEngine()
{
    if (m_engine)
        return true;
    if (m_collection.isEmpty())
        return false;
    m_engine = std::make_unique<QHelpEngine>(WritableCopy(m_collection));
    if (!m_engine->setupData()) {
        m_engine.reset();
        m_collection.clear();
        return false;
    }
    // The full-text index is built once per copy, in the background.
    if (m_engine->searchEngine())
        m_engine->searchEngine()->scheduleIndexDocumentation();
    return true;
}

CHelpWindow* HelpCommands::window() const
{
    return m_window;
}

// Does not open the engine itself: before ensureEngine has succeeded the answer is empty for every
// id. With several pages for one id the first wins.
QUrl HelpCommands::topicOf(int commandId) const
{
    if (!m_engine)
        return {};
    const QList<QHelpLink> links = m_engine->documentsForIdentifier(HelpIdentifier(commandId));
    return links.isEmpty() ? QUrl() : links.front().url;
}

CHelpWindow* HelpCommands::presentWindow()
{
    if (!ensureEngine())
        return nullptr;
    if (!m_window)
        m_window = new CHelpWindow(*m_engine);
    // A modal form blocks every other window; the help window stays usable as the form's child
    // until the form goes away (then it is given back, see eventFilter).
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != m_window && m_window->parentWidget() != modal) {
        // setParent hides the window and resets its position, hence the saved geometry.
        const QRect geometry = m_window->geometry();
        m_window->setParent(modal, Qt::Window);
        m_window->setGeometry(geometry);
        // eventFilter waits for this form's Hide. When a second form opens over the first, the
        // window moves on to the inner one, and that one gives it back.
        m_lentTo = modal;
        modal->installEventFilter(this);
    }
    return m_window;
}

void HelpCommands::showPage(const QUrl& page)
{
    if (CHelpWindow* window = presentWindow())
        window->showPage(page);
}

void HelpCommands::showTopic(int commandId)
{
    // Must come before topicOf, which without an engine finds nothing and would send each command
    // to the contents.
    if (!ensureEngine())
        return;
    const QUrl topic = topicOf(commandId);
    if (topic.isEmpty()) {
        if (CHelpWindow* window = presentWindow())
            window->showContents();
        return;
    }
    showPage(topic);
}

void HelpCommands::setHelpMode(bool on)
{
    // Override cursors form a stack, so repeated calls with the same value must not push or pop a
    // second time.
    if (on == m_helpMode)
        return;
    m_helpMode = on;
    if (on) {
        QApplication::setOverrideCursor(Qt::WhatsThisCursor);
        m_router.setInterceptor([this](int id) {
            setHelpMode(false);
            showTopic(id);
            return true;
        });
        if (m_showStatus)
            m_showStatus(LoadString(str::HELP_MODE));
    } else {
        QApplication::restoreOverrideCursor();
        m_router.setInterceptor({});
        if (m_showStatus)
            m_showStatus(LoadString(str::IDLE));
    }
}

bool HelpCommands::onCommand(int id)
{
    if (!IsHelpCommand(id))
        return false;
    if (!ensureEngine())
        return true;
    switch (id) {
    case cmd::HELP_INDEX:
        if (CHelpWindow* window = presentWindow())
            window->showContents();
        return true;
    case cmd::HELP_USING:
        showPage(HelpPage(QStringLiteral("using-help.html")));
        return true;
    case cmd::HELP_SEARCH:
        if (CHelpWindow* window = presentWindow())
            window->showIndex({});
        return true;
    case cmd::CONTEXT_HELP:
        setHelpMode(true);
        return true;
    default: {
        // F1 through the accelerator: no menu is open, so a running form decides, else the contents.
        const int form = m_router.running();
        // The F1 command may itself be the running one, which is no form, so id is left out as
        // well as 0. With 33796 running its topic shows; with only F1 running the request is empty
        // and the contents show.
        const HelpRequest request = DecideHelpRequest(
            form != id && form != 0 ? std::optional<int>(form) : std::nullopt, std::nullopt);
        if (request.command)
            showTopic(*request.command);
        else if (CHelpWindow* window = presentWindow())
            window->showContents();
        return true;
    }
    }
}

void HelpCommands::updateCommand(int id, CommandState& state)
{
    if (IsHelpCommand(id))
        state = CommandState::of(!m_collection.isEmpty(), id == cmd::CONTEXT_HELP && m_helpMode);
}

bool HelpCommands::eventFilter(QObject* watched, QEvent* event)
{
    // A form's Help button (control 100) shows the topic of the command that opened the form.
    if (event->type() == QEvent::Show && !m_collection.isEmpty()) {
        if (auto* form = qobject_cast<QDialog*>(watched)) {
            QPushButton* help = form->findChild<QPushButton*>(QStringLiteral("100"));
            if (help && !help->property("ovHelpConnected").toBool()) {
                // A form can be shown more than once; the mark prevents a second connection, which
                // would answer one click twice.
                help->setProperty("ovHelpConnected", true);
                help->setEnabled(true);
                const int topic = m_router.running();
                connect(help, &QPushButton::clicked, this, [this, topic] { showTopic(topic); });
            }
        }
        return false;
    }
    if (watched == m_lentTo && event->type() == QEvent::Hide && m_window) {
        // The form closes: the help window becomes a window of its own again, still showing its page.
        const bool visible = m_window->isVisible();
        // Read before setParent, which hides the window. Left as a child, it would be deleted
        // together with the form.
        const QRect geometry = m_window->geometry();
        m_window->setParent(nullptr, Qt::Window);
        m_window->setGeometry(geometry);
        m_window->setVisible(visible);
        m_lentTo->removeEventFilter(this);
        m_lentTo = nullptr;
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (m_helpMode && key->key() == Qt::Key_Escape) {
            setHelpMode(false);
            return true;
        }
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || m_collection.isEmpty())
            return false;
        // A menu holds the keyboard while it is open: F1 there is help on the highlighted item.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            // The highlighted item is read before the menus close, because a closed menu no longer
            // has an active action.
            const HelpRequest request = DecideHelpRequest(std::nullopt, CommandOf(menu->activeAction()));
            // From a nested submenu the loop climbs to the outermost menu, so that no menu stays
            // open and keeps the keyboard from the help window.
            QWidget* top = menu;
            while (auto* parentMenu = qobject_cast<QMenu*>(top->parentWidget()))
                top = parentMenu;
            menu->close();
            top->close();
            if (!ensureEngine())
                return true;
            if (request.command)
                showTopic(*request.command);
            else if (CHelpWindow* window = presentWindow())
                window->showContents();
            return true;
        }
        // Inside a modal form the main window's F1 cannot fire: the form's command is the topic.
        QWidget* modal = QApplication::activeModalWidget();
        // The help window lent to the form is a window of its own, so window() differs from modal
        // there and F1 inside it is not taken for the form's.
        if (modal && modal != m_window && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == modal) {
            if (const int form = m_router.running())
                showTopic(form);
            return true;
        }
        return false;
    }
    if (m_helpMode && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // Menus, the menu bar and toolbar buttons deliver their command to the interceptor; a click
        // anywhere else is help on the chart window itself.
        auto* widget = static_cast<QWidget*>(watched);
        if (qobject_cast<QMenu*>(widget) || qobject_cast<QMenuBar*>(widget) ||
            qobject_cast<QToolButton*>(widget))
            return false;
        // Clicks in the help window work as usual and leave the mode on. isAncestorOf is false for
        // the window itself, hence the separate comparison.
        if (m_window && (widget == m_window || m_window->isAncestorOf(widget)))
            return false;
        // The press is swallowed, so the click that asks for help does not also act on what lies
        // under it.
        setHelpMode(false);
        showPage(HelpPage(QStringLiteral("chart-window.html")));
        return true;
    }
    return false;
}
