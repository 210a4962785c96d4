#pragma once
#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

// The figures of the About box: free memory and free disk space in KB, nullopt when unknown.
struct AboutFigures {
    std::optional<std::uint64_t> memoryKb;
    std::optional<std::uint64_t> diskKb;
};
// Reads them: available memory from /proc/meminfo, free space of the current folder's drive.
AboutFigures ReadAboutFigures();
// "%lu KB Free", or "Unavailable".
QString FiguresText(const std::optional<std::uint64_t>& kb);

// The About box (dialog 900): icon, the program lines, memory, co-processor and disk space.
class CAboutBox : public QDialog {
    Q_OBJECT
public:
    CAboutBox(const AboutFigures& figures, QWidget* parent = nullptr);
};

// The start-up banner (dialog 800): the About box's program lines, centred on the screen, without
// a frame.
class CSplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit CSplashWindow(QWidget* parent = nullptr);
};
