/*
 * Stands in for the layout choosers and sub-forms in tests. A chooser or form call takes the front
 * entry of the queue for its kind, and that entry answers in the user's place. Colour answers are
 * plain data; the others are functions, run through take(), that may edit the field or layout
 * handed to them. Tests must queue answers in the order in which calls of one kind will come.
 */
#pragma once
#include "dialogs/layout_subforms.h"

#include "model/wlayout.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// Choosers and sub-forms that answer from a script and record what was asked, so no test waits for
// a window. An empty script cancels.
class ScriptedSubForms : public LayoutSubForms {
public:
    // A colour answer may also define custom colours, as the user can in the chooser.
    struct ColorAnswer {
        // Empty means the chooser was cancelled.
        std::optional<WColor> color;
        std::vector<std::pair<std::size_t, WColor>> defineCustom;
    };
    std::deque<ColorAnswer> colors;
    std::vector<std::string> colorTitles;
    std::vector<WColor> colorStarts;
    std::deque<std::function<std::optional<FontChoice>(const FontChoice&)>> fonts;
    std::deque<std::function<bool(WTextLayout&)>> options;
    std::deque<std::function<bool(int commandId, WLayout&)>> measures;
    bool measureFormsConnected = true;

    std::optional<WColor> chooseColor(QWidget*, const std::string& title, WColor start,
                                      std::array<WColor, 16>& custom) override
    {
        colorTitles.push_back(title);
        colorStarts.push_back(start);
        if (colors.empty())
            return std::nullopt;
        const ColorAnswer answer = colors.front();
        colors.pop_front();
        // Custom colours are written before the answer returns, so they stay even when the colour
        // itself is cancelled. An index of 16 or more makes at() throw.
        for (const auto& [index, color] : answer.defineCustom)
            custom.at(index) = color;
        return answer.color;
    }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice& start) override
    {
        return take(fonts, std::optional<FontChoice>(), start);
    }
    bool fieldOptions(QWidget*, WTextLayout& field, const TextFieldSetup&) override
    {
        return take(options, false, field);
    }
    bool measureForm(QWidget*, int commandId, WLayout& working) override
    {
        return take(measures, false, commandId, working);
    }
    bool hasMeasureForms() const override { return measureFormsConnected; }

private:
    // The entry leaves the queue before it runs, so a step may queue or use up further answers.
    // Result is deduced from the cancelled value, which is why chooseFont passes a typed empty
    // optional.
    template <typename Script, typename Result, typename... Args>
    static Result take(Script& script, Result cancelled, Args&&... args)
    {
        if (script.empty())
            return cancelled;
        auto step = std::move(script.front());
        script.pop_front();
        return step(std::forward<Args>(args)...);
    }
};
