/*
 * Builds the small status window of a print job, which the job updates through setPage() and polls
 * through cancelled() to learn whether to stop.
 */
#include "shell/cprintstatusdialog.h"

#include "shell/print_logic.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CPrintStatusDialog::CPrintStatusDialog(const PrintStatusTexts& texts, QWidget* parent)
    : QDialog(parent), m_page(new QLabel(this))
{
    setWindowTitle(DisplayText(LoadString(str::PRINTING_TITLE)));
    auto* layout = new QVBoxLayout(this);
    auto line = [&](const char* name, const std::string& text) {
        auto* label = new QLabel(DisplayText(text), this);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignHCenter);
        // An empty text hides its label, and the layout then gives it no room.
        label->setVisible(!text.empty());
        layout->addWidget(label);
    };
    line("title", texts.title);
    line("printer", texts.printer);
    line("port", texts.port);
    m_page->setObjectName("page");
    m_page->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_page);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("2");
    cancel->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &CPrintStatusDialog::reject);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    setMinimumWidth(240);
}

void CPrintStatusDialog::setPage(std::int64_t page)
{
    m_page->setText(DisplayText(PrintStatusTexts::page(page)));
}

QString CPrintStatusDialog::pageText() const
{
    return m_page->text();
}

// Cancel, Escape and the window's close button all arrive here. Because QDialog::reject() is not
// called, the dialog stays visible, and the job's owner has to close it. Nothing clears the flag
// again, so a dialog serves one job.
void CPrintStatusDialog::reject()
{
    // The dialog stays up until the job has stopped; only the request is recorded here.
    m_cancelled = true;
}
