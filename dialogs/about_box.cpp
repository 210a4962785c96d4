/*
 * Builds the About box and the start-up banner, and gathers the figures the former shows. Reading
 * the figures is separate from showing them: the caller passes an AboutFigures to the box, which
 * turns each value into text, with a missing one shown as unavailable. Both windows get their
 * program lines from one shared helper, so a change there shows in both.
 */
#include "dialogs/about_box.h"

#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStorageInfo>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The program lines shared by the About box and the banner: name, copyright, two banner lines.
QVBoxLayout* ProgramLines()
{
    // The layout and its labels have no parent yet. They get their owner when the caller adds the
    // layout to one that is installed on a widget.
    auto* lines = new QVBoxLayout;
    for (int id : {str::ABOUT_NAME, str::ABOUT_COPYRIGHT, str::ABOUT_BANNER1, str::ABOUT_BANNER2}) {
        auto* label = new QLabel(DisplayText(LoadString(id)));
        label->setObjectName(QString::number(id));
        if (id == str::ABOUT_NAME) {
            QFont font = label->font();
            font.setBold(true);
            font.setPointSize(font.pointSize() + 4);
            label->setFont(font);
        }
        lines->addWidget(label);
    }
    return lines;
}

QFont SmallFont()
{
    QFont font("MS Sans Serif");
    // The hint steers Qt to a sans serif substitute where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    return font;
}
} // namespace

AboutFigures ReadAboutFigures()
{
    AboutFigures figures;
    QFile meminfo("/proc/meminfo");
    if (meminfo.open(QIODevice::ReadOnly)) {
        // Files under /proc report a size of zero, so the text is read whole instead of by size.
        for (const QByteArray& line : meminfo.readAll().split('\n')) {
            if (line.startsWith("MemAvailable:")) {
                bool ok = false;
                // The label is 13 characters long. "MemAvailable:   8123456 kB" is cut to "8123456
                // kB" and its first word gives 8123456. A word that is not a number leaves the
                // figure unknown.
                const std::uint64_t kb = line.mid(13).trimmed().split(' ').front().toULongLong(&ok);
                if (ok)
                    figures.memoryKb = kb;
            }
        }
    }
    const QStorageInfo storage(QDir::currentPath());
    // The sign is checked before the cast, because a negative count would turn into a huge
    // unsigned one. The division rounds down: 2047 bytes give 1 KB.
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0)
        figures.diskKb = static_cast<std::uint64_t>(storage.bytesAvailable()) / 1024;
    return figures;
}

QString FiguresText(const std::optional<std::uint64_t>& kb)
{
    // Only a missing figure counts as unavailable; a known zero is shown as a number.
    if (!kb)
        return LoadString(str::ABOUT_UNAVAILABLE);
    return QString::fromStdString(FormatString(str::ABOUT_KB_FREE, static_cast<unsigned long>(*kb)));
}

CAboutBox::CAboutBox(const AboutFigures& figures, QWidget* parent) : QDialog(parent)
{
    setObjectName("900");
    setWindowTitle("About Orvanelle");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(QGuiApplication::windowIcon().pixmap(32, 32));
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(ProgramLines(), 1);
    layout->addLayout(top);
    auto* facts = new QFormLayout;
    auto addFact = [&](const char* name, const QString& value, const char* objectName) {
        auto* label = new QLabel(name);
        auto* field = new QLabel(value);
        field->setObjectName(objectName);
        label->setFont(SmallFont());
        field->setFont(SmallFont());
        facts->addRow(label, field);
    };
    addFact("Available Memory:", FiguresText(figures.memoryKb), "memory");
    // Every processor the program runs on computes floating point in hardware.
    addFact("Math Co-processor:", "Present", "coprocessor");
    addFact("Disk Space:", FiguresText(figures.diskKb), "disk");
    layout->addLayout(facts);
    // OK is the only button, and it closes the box through accept().
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

CSplashWindow::CSplashWindow(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName("800");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addLayout(ProgramLines());
    // The selector names the class, so the labels inside get no border of their own.
    setStyleSheet("CSplashWindow { border: 2px solid gray; }");
    // The size has to be final before the move, which uses half of it. On a 1920 by 1080 screen at
    // the origin, a 400 by 200 banner goes to (959 - 199, 539 - 99) = (760, 440).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.center() - rect().center());
    }
}
