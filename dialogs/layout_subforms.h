#pragma once
#include "model/geometry.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

class QWidget;
class WLayout;
class WTextFormat;
class WTextLayout;
struct TextFieldSetup;

// The font chooser's answer in the program's terms.
struct FontChoice {
    std::string face; // Windows-1252
    int points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    WColor color = COLOR_BLACK;
    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};
// What the chooser starts from.
FontChoice FontChoiceOf(const WTextFormat& format);
// The style takes the choice: face, weight, italic, underline, strike-out, colour and the size in
// whole points (at least 1, at most 65535), with the request's height the em height of that size
// at `lpi`, -((points × lpi + 36) / 72); character set and the other request fields stay.
void ApplyFontChoice(WTextFormat& format, const FontChoice& choice, int lpi);

// The forms the layout editor opens from its buttons. The application uses the real windows;
// tests answer from a script, so no test waits for a modal window.
class LayoutSubForms {
public:
    virtual ~LayoutSubForms() = default;
    // The colour chooser, titled `title`, starting at `start` with the chart's 16 custom colours,
    // which it updates whether or not the user confirms. nullopt when cancelled.
    virtual std::optional<WColor> chooseColor(QWidget* parent, const std::string& title, WColor start,
                                              std::array<WColor, 16>& customColors) = 0;
    // The font chooser on a field's text style; nullopt when cancelled.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& start) = 0;
    // Text Field Options on one field's placement; true when confirmed (the placement changed).
    virtual bool fieldOptions(QWidget* parent, WTextLayout& field, const TextFieldSetup& setup) = 0;
    // Box Size (cmd::LAYOUT_SIZE), Box Spacing (LAYOUT_SPACING) or Border Margins (BORDER_MARGINS) on
    // the working copy; true when
    // confirmed. False, changing nothing, while no such form is connected.
    virtual bool measureForm(QWidget* parent, int commandId, WLayout& working) = 0;
    // Whether measureForm can open anything: the Size, Spacing and Margins buttons follow it.
    virtual bool hasMeasureForms() const = 0;
};

// QColorDialog, the font chooser (CFontChooser: QFontDialog with a text colour list), the program's
// Text Field Options form, and the measurement forms of `measureForms` when the application
// connects them.
class WidgetSubForms : public LayoutSubForms {
public:
    std::optional<WColor> chooseColor(QWidget* parent, const std::string& title, WColor start,
                                      std::array<WColor, 16>& customColors) override;
    std::optional<FontChoice> chooseFont(QWidget* parent, const FontChoice& start) override;
    bool fieldOptions(QWidget* parent, WTextLayout& field, const TextFieldSetup& setup) override;
    bool measureForm(QWidget* parent, int commandId, WLayout& working) override;
    bool hasMeasureForms() const override { return static_cast<bool>(measureForms); }

    std::function<bool(QWidget* parent, int commandId, WLayout& working)> measureForms;
};
