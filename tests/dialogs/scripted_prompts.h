#pragma once
#include "dialogs/user_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QPoint>

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Prompts that answer from a script and record what was asked, so no test waits for a window.
class ScriptedPrompts : public UserPrompts {
public:
    std::deque<MessageAnswer> answers;   // taken in order; Cancel (Ok for Ok boxes) when empty
    std::deque<FileChoice> files;        // taken in order; a cancelled dialog when empty
    std::vector<std::string> messages;   // every message box text
    std::vector<std::string> fileTitles; // every file dialog title

    MessageAnswer message(QWidget*, MessageIcon, const std::string& text, MessageButtons buttons,
                          MessageAnswer) override
    {
        messages.push_back(text);
        if (answers.empty())
            return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<FileChoice> fileDialog(QWidget*, bool, const std::string& title,
                                         const std::vector<FileFilter>&, const std::string&, int) override
    {
        fileTitles.push_back(title);
        if (files.empty())
            return std::nullopt;
        FileChoice choice = files.front();
        files.pop_front();
        return choice;
    }
    std::optional<std::uint8_t> templateSettings(QWidget*, std::uint8_t direction) override
    {
        return direction;
    }
    // Print dialogs and Print Setup answer from these, in order; cancelled when empty.
    std::deque<std::function<bool(QPrinter&)>> printDialogs;
    std::deque<std::function<bool(QPrinter&)>> printSetups;
    std::vector<std::pair<int, int>> printRanges; // the pages each print dialog offered

    bool printDialog(QWidget*, QPrinter& printer, int minPage, int maxPage) override
    {
        printRanges.emplace_back(minPage, maxPage);
        return answer(printDialogs, printer);
    }
    bool printSetup(QWidget*, QPrinter& printer) override { return answer(printSetups, printer); }

    // Forms are shown and handed to these in order, which type and press their buttons as a user
    // would; a form with no script left is cancelled. The form's result is the answer.
    std::deque<std::function<void(QDialog&)>> forms;
    std::vector<QPoint> formPlaces; // where each form stood when it was run

    int runForm(QDialog& form) override
    {
        formPlaces.push_back(form.pos());
        if (forms.empty())
            return QDialog::Rejected;
        const std::function<void(QDialog&)> step = std::move(forms.front());
        forms.pop_front();
        QWidget* const active = QApplication::activeWindow();
        form.setResult(QDialog::Rejected);
        form.show();
        QApplication::setActiveWindow(&form);
        step(form);
        form.hide();
        // As a window manager does when a modal window closes (once the platform has reported
        // the hidden window's deactivation).
        QCoreApplication::processEvents();
        if (active)
            QApplication::setActiveWindow(active);
        return form.result();
    }

private:
    static bool answer(std::deque<std::function<bool(QPrinter&)>>& script, QPrinter& printer)
    {
        if (script.empty())
            return false;
        const std::function<bool(QPrinter&)> step = std::move(script.front());
        script.pop_front();
        return step(printer);
    }
};
