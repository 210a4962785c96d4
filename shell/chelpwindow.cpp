/*
 * Shows the manual in a window with contents, index and search tabs beside a page browser. The
 * tabs and the links in a page lead to showPage, which loads the page and brings the window to the
 * front; followLink first sends addresses outside the manual to the desktop. Pages are read
 * through the borrowed help engine by a browser subclass. The engine also supplies the tabs'
 * widgets, which are placed in this window's layout, so one engine serves one help window at a
 * time.
 */
#include "shell/chelpwindow.h"

#include "shell/help_topics.h"

#include <QAction>
#include <QDesktopServices>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// A browser that reads qthelp: pages and their pictures out of the collection.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), m_engine(engine) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        // QTextBrowser cannot read the qthelp scheme by itself, so pages, pictures and style
        // sheets with such addresses are fetched from the engine as raw data.
        if (name.scheme() == QLatin1String("qthelp"))
            return m_engine.fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine& m_engine;
};
} // namespace

CHelpWindow::CHelpWindow(QHelpEngine& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), m_engine(engine), m_tabs(new QTabWidget), m_indexFilter(new QLineEdit),
      m_browser(new HelpBrowser(engine, this))
{
    setWindowTitle(tr("Orvanelle Help"));
    setObjectName(QStringLiteral("helpWindow"));
    resize(900, 640);

    QHelpContentWidget* contents = engine.contentWidget();
    m_tabs->addTab(contents, tr("Contents"));
    // The contents are read in the background: open the manual's first level once they are there.
    connect(engine.contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandToDepth(0); });
    // The signal may have fired before it was connected, so contents that are already there are
    // expanded at once.
    contents->expandToDepth(0);
    connect(contents, &QHelpContentWidget::linkActivated, this, &CHelpWindow::showPage);

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    m_indexFilter->setObjectName(QStringLiteral("indexFilter"));
    QHelpIndexWidget* index = engine.indexWidget();
    indexLayout->addWidget(m_indexFilter);
    indexLayout->addWidget(index);
    m_tabs->addTab(indexPage, tr("Index"));
    connect(m_indexFilter, &QLineEdit::textChanged, index,
            [index](const QString& text) { index->filterIndices(text); });
    // Enter in the filter opens the index entry that is current, so a keyword can be looked up
    // without leaving the field.
    connect(m_indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { showPage(link.url); });
    // A keyword that leads to several pages arrives through this signal instead of the one above;
    // the first page is taken.
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty())
                    showPage(links.front().url);
            });

    QHelpSearchEngine* search = engine.searchEngine();
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(search->queryWidget());
    searchLayout->addWidget(search->resultWidget());
    m_tabs->addTab(searchPage, tr("Search"));
    connect(search->queryWidget(), &QHelpSearchQueryWidget::search, search,
            [search] { search->search(search->queryWidget()->searchInput()); });
    connect(search->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &CHelpWindow::showPage);

    m_browser->setObjectName(QStringLiteral("helpPage"));
    // The browser must not follow links on its own, or web addresses would be loaded into it;
    // anchorClicked hands each click to followLink.
    m_browser->setOpenLinks(false);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &CHelpWindow::followLink);
    auto* back = new QAction(this);
    back->setShortcut(QKeySequence::Back);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    auto* forward = new QAction(this);
    forward->setShortcut(QKeySequence::Forward);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    // The help is a window of its own: the keys that close a window close it too (Esc only when
    // the search field does not take it).
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    // These actions appear in no menu or toolbar. Adding them to the window is what makes their
    // shortcuts work.
    addActions({back, forward, close});

    auto* splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void CHelpWindow::showPage(const QUrl& page)
{
    m_browser->setSource(page);
    show();
    raise();
    activateWindow();
}

void CHelpWindow::followLink(const QUrl& link)
{
    // A relative link has no scheme until it is resolved: "print.html" clicked in a page under
    // guide/ becomes guide/print.html with the qthelp scheme of that page, and so passes the test
    // below.
    const QUrl target = m_browser->source().resolved(link);
    if (target.scheme() == QLatin1String("qthelp"))
        showPage(target);
    else
        QDesktopServices::openUrl(target);
}

void CHelpWindow::showContents()
{
    // Tabs are chosen by position, so 0 here and 1 in showIndex depend on the order in which the
    // constructor adds them.
    m_tabs->setCurrentIndex(0);
    showPage(HelpPage(QStringLiteral("index.html")));
}

void CHelpWindow::showIndex(const QString& keyword)
{
    m_tabs->setCurrentIndex(1);
    // Setting the text filters the index through textChanged, just as typing does.
    m_indexFilter->setText(keyword);
    m_indexFilter->setFocus();
    // The first page is loaded only into an empty browser; a page already being read stays when
    // the index is opened.
    if (m_browser->source().isEmpty())
        showPage(HelpPage(QStringLiteral("index.html")));
    else
        show();
}

QUrl CHelpWindow::currentPage() const
{
    return m_browser->source();
}
