#pragma once
#include <QDialog>

#include <cstdint>

class QLabel;
struct PrintStatusTexts;

// The "Printing" status dialog: the chart title, the printer and where the pages go, the page being
// printed and a Cancel button (control 2) that asks the job to stop. Closing it cancels too.
// Modeless: the job pumps events while it prints, which is when the button can be pressed.
class CPrintStatusDialog : public QDialog {
    Q_OBJECT
public:
    CPrintStatusDialog(const PrintStatusTexts& texts, QWidget* parent = nullptr);

    void setPage(std::int64_t page);
    QString pageText() const;
    bool cancelled() const { return m_cancelled; }

    void reject() override;

private:
    QLabel* m_page;
    bool m_cancelled = false;
};
