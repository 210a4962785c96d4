#include "dialogs/cboxtextdialog.h"

#include "dialogs/box_text_table.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "table/kstable.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int TABLE_ID = 1001;
constexpr std::size_t SHOWN_ROWS = 8; // rows visible without scrolling; more fields scroll

QPushButton* Button(const char* text, int id)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    return button;
}
} // namespace

CBoxTextDialog::CBoxTextDialog(const BoxTextForm& form, const std::string& caption, UserPrompts& prompts,
                               QWidget* parent)
    : QDialog(parent), m_form(form), m_prompts(prompts),
      m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont))
{
    setObjectName("1000");
    setWindowTitle(DisplayText(caption));
    auto* layout = new QVBoxLayout(this);
    m_table = qobject_cast<TableWindow*>(TableCreateWindow("Kestrine-Table", this, TABLE_ID));
    if (!m_table)
        return;
    m_ready = FillBoxTextTable(*m_table, form, m_font);
    m_table->setFixedSize(tableSize());
    layout->addWidget(m_table);

    auto* buttons = new QHBoxLayout;
    m_ok = Button("OK", 1);
    QPushButton* cancel = Button("Cancel", 2);
    QPushButton* help = Button("&Help", 100);
    help->setEnabled(false);
    for (QPushButton* button : {m_ok, cancel, help})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CBoxTextDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CBoxTextDialog::reject);

    // The table's editor passes Enter on to the table, which would move the cursor; in this form
    // Enter is the dialog's key, as for any control that does not ask for it.
    m_table->installEventFilter(this);
    if (QWidget* editor = BoxTextEditor(*m_table))
        editor->installEventFilter(this);
    m_table->setFocus();
}

QSize CBoxTextDialog::tableSize() const
{
    int width = 0;
    for (std::uint16_t column = 0; column < 2; ++column) {
        TABLECOLUMN descriptor{};
        if (m_table->send(TM_GETCOLDESC, column, LPARAM(&descriptor)) == TR_DONE)
            width += descriptor.width;
    }
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int rowHeight = QFontMetrics(m_font).height() + 4;
    // The header, the rows, the empty row that follows the last one in an editable table, and a
    // row's room below it so that the last row never sits under the horizontal bar.
    const int rows = static_cast<int>(std::min(m_form.rowCount(), SHOWN_ROWS)) + 3;
    return {width + bar + 2, rows * rowHeight + bar + 2};
}

bool CBoxTextDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CBoxTextDialog::accept()
{
    if (!m_ready)
        return QDialog::reject();
    BoxTextForm::Cells cells = ReadBoxTextTable(*m_table, m_form.rowCount());
    if (const std::optional<std::size_t> row = m_form.refusedRow(cells)) {
        SetBoxTextCell(*m_table, *row);
        QApplication::beep();
        m_prompts.message(this, MessageIcon::Exclamation,
                          FormatString(str::NOT_A_DATE, m_form.fieldName(*row).c_str()), MessageButtons::Ok,
                          MessageAnswer::Ok);
        m_table->setFocus();
        return;
    }
    m_cells = std::move(cells);
    QDialog::accept();
}
