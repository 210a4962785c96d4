#pragma once
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

// The help window: the manual's contents tree, its keyword index and its full-text search on the
// left, the page on the right. Pages come from the help collection, links between them stay inside
// it, and Back/Forward walk the pages seen. Borrows the engine, which must outlive the window.
class CHelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit CHelpWindow(QHelpEngine& engine, QWidget* parent = nullptr);

    void showPage(const QUrl& page);
    // A link clicked in a page: a page of the manual (relative links resolve against the page shown)
    // is shown here, anything else (a web address) goes to the desktop's browser.
    void followLink(const QUrl& link);
    // The contents tab and the manual's first page.
    void showContents();
    // The index tab with the keyword typed into its filter (empty: the whole index).
    void showIndex(const QString& keyword);
    QUrl currentPage() const;
    QTextBrowser* browser() const { return m_browser; }
    QTabWidget* tabs() const { return m_tabs; }

private:
    QHelpEngine& m_engine;
    QTabWidget* m_tabs;
    QLineEdit* m_indexFilter;
    QTextBrowser* m_browser;
};
