#pragma once
#include "editor/command_target.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class CHelpWindow;
class CommandRouter;
class QHelpEngine;
class QWidget;

// The help commands and the context-help mode. Help Contents (57666), How to Use Help (57667),
// Search for Help On (34055: the index with an empty keyword), F1 (57669, and 57670: the topic of
// the form in front of the user or of the highlighted menu command), Shift+F1 and the toolbar's help
// button (57668: the next command clicked shows its topic instead of running; Escape leaves the
// mode). A form opened by a command is that command's topic, shown by F1 in the form and by its
// Help button (control 100). The collection is copied into the
// user's cache folder once, because the full-text index is written beside it. Without a collection
// the commands are disabled.
class HelpCommands : public QObject, public CommandTarget {
    Q_OBJECT
public:
    // collection: the built help collection (empty: none found). showStatus shows the help-mode
    // prompt and clears it again; the router gets the mode's interceptor. Both are borrowed.
    HelpCommands(const QString& collection, CommandRouter& router,
                 std::function<void(const std::string&)> showStatus);
    ~HelpCommands() override;

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

    // The topic page of a command id; empty when the manual has none.
    QUrl topicOf(int commandId) const;
    // Shows a page in the help window (made on first use); the window is reachable even while a
    // modal form is open.
    void showPage(const QUrl& page);
    bool inHelpMode() const { return m_helpMode; }
    // Null until the window was first shown.
    CHelpWindow* window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ensureEngine();
    CHelpWindow* presentWindow();
    void setHelpMode(bool on);
    void showTopic(int commandId);

    QString m_collection;
    CommandRouter& m_router;
    std::function<void(const std::string&)> m_showStatus;
    std::unique_ptr<QHelpEngine> m_engine;
    QPointer<CHelpWindow> m_window;
    QPointer<QWidget> m_lentTo; // the modal form the window is a child of for the moment
    bool m_helpMode = false;
};

// The help collection the program finds beside itself (see HelpCollectionCandidates); empty when
// there is none.
QString FindHelpCollection();
