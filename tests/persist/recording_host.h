/*
 * Takes the place of the user interface in tests. What the code under test shows or asks is added
 * to events as one line of text, in call order, so a test can compare whole sequences. Questions
 * use up answers from the front, while saveChoice and templateDirection stay as set for repeated
 * calls. The modified flag and the path are plain state, read and changed without an event.
 */
#pragma once
#include "persist/document_host.h"

#include <deque>
#include <string>
#include <vector>

// A DocumentHost that records what the procedures show and answers from a script.
class RecordingHost final : public DocumentHost {
public:
    void showError(const std::string& text) override { events.push_back("error: " + text); }
    Answer askYesNoCancel(const std::string& question) override
    {
        events.push_back("ask: " + question);
        // Copied before pop_front destroys it. With no answers left the reply is Cancel, so an
        // unscripted question still gets an answer.
        const Answer a = answers.empty() ? Answer::Cancel : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
    void setStatusText(const std::string& text) override { events.push_back("status: " + text); }
    std::optional<SaveChoice> chooseSaveFile(const std::string& initialName, SaveKind initialKind) override
    {
        events.push_back("save dialog: " + initialName + " kind " +
                         std::to_string(static_cast<int>(initialKind)));
        return saveChoice;
    }
    std::optional<std::uint8_t> askTemplateSettings(std::uint8_t direction) override
    {
        events.push_back("template settings: " + std::to_string(direction));
        return templateDirection;
    }
    bool exportChart(SaveKind kind, const std::string& path) override
    {
        // Records the kind as its number and reports success without writing a file.
        events.push_back("export " + std::to_string(static_cast<int>(kind)) + ": " + path);
        return true;
    }
    bool isModified() const override { return modified; }
    void setModified(bool m) override { modified = m; }
    std::string pathName() const override { return path; }
    std::string title() const override { return "Chart1"; }
    void setPathName(const std::string& p) override { path = p; }

    std::vector<std::string> events;
    std::deque<Answer> answers;
    // Left empty, it acts as a cancelled save dialog.
    std::optional<SaveChoice> saveChoice;
    std::optional<std::uint8_t> templateDirection;
    bool modified = false;
    std::string path;
};
