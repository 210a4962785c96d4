/*
 * Splits command texts at the tab between label and key, and rebuilds them for menus, tooltips and
 * the context menu.
 */
#include "shell/menu_text.h"

#include "shell/commands.h"

#include "editor/command_ids.h"

#include "dialogs/user_prompts.h"

#include <QKeySequence>

#include <algorithm>

QString MenuItemText(const std::string& text)
{
    const QString shown = DisplayText(text);
    const qsizetype tab = shown.indexOf('\t');
    if (tab < 0)
        return shown;
    const QString keys = shown.mid(tab + 1);
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    const QString native = sequence.isEmpty() ? keys : sequence.toString(QKeySequence::NativeText);
    return shown.left(tab) + '\t' + native;
}

QString ToolTipText(const std::string& text)
{
    QString shown = DisplayText(text);
    if (const qsizetype tab = shown.indexOf('\t'); tab >= 0)
        shown.truncate(tab);
    QString tip;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // "&Save && &Close..." becomes "Save & Close..." here and loses its dots below. A lone "&"
        // at the very end is kept.
        if (shown[i] == '&' && i + 1 < shown.size())
            ++i; // "&x" shows x underlined, "&&" one ampersand
        tip += shown[i];
    }
    if (tip.endsWith("..."))
        tip.chop(3);
    return tip;
}

QString ContextMenuText(const CommandRow& row)
{
    if (!row.text)
        return QString::number(row.id);
    std::string text = row.text;
    if (row.id == cmd::LAYOUT_EDIT) {
        // Without a tab find returns npos, which substr would reject by throwing; min turns it
        // into the text's size, giving an empty key part.
        text = "Edit &Layout..." + text.substr(std::min(text.find('\t'), text.size()));
    } else if (row.submenu) {
        std::string popup;
        for (const char* c = row.submenu; *c; ++c) {
            // The popup's own marker is dropped so that only the item's mnemonic remains.
            if (*c != '&')
                popup += *c;
        }
        text = popup + " " + text;
    }
    return MenuItemText(text);
}
