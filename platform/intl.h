#pragma once
#include "model/intl_settings.h"
#include "model/preferences.h"

#include <QDateTime>
#include <QObject>
#include <QString>

class ProfileFile;
class QFileSystemWatcher;
class QLocale;

// The international settings of this run and the system's measurement setting (0 metric,
// 1 imperial: the default of the Units preference).
struct SystemIntl {
    WIntlSettings settings;
    int measure = 1;
};

// The settings the locale implies: its decimal point, leading zero (always written), two decimals,
// twelve- or twenty-four-hour clock, hour leading zero, time separator and AM/PM texts from its
// short time format, the date fields from its short date format, and its measurement system.
SystemIntl IntlFromLocale(const QLocale& locale);

// Overrides key by key from the profile's [intl] section: iDigits (0 to 9), iLZero, sDecimal,
// iTime, iTLZero, sShortDate, s1159, s2359, sTime, iMeasure. An iDigits outside 0..9 and an empty
// sDecimal or sTime are ignored (the first byte of the text is the separator); s1159 and s2359 may
// be empty.
void ApplyIntlSection(const ProfileFile& profile, SystemIntl& intl);

// The settings for this run: QLocale::system() overridden by ORVANELL.INI at ProfilePath(). Call it
// again when IntlNotifier::changed() is emitted.
SystemIntl ReadIntlSettings();

// What dates and numbers are shown with, read from the one source the editor and ovchart share:
// the settings of this run (ReadIntlSettings) and the preferences of ORVANELL.INI (the DateFormat
// among them), as the editor reads them at start-up.
struct DisplaySettings {
    SystemIntl intl;
    Preferences preferences;
};
DisplaySettings ReadDisplaySettings();

// Tells when the international settings may have changed: on QEvent::LocaleChange reaching the
// application object, and when the profile file is written or replaced (the file is watched
// through its folder too, since a replaced file is a new file).
class IntlNotifier : public QObject {
    Q_OBJECT
public:
    explicit IntlNotifier(const QString& profilePath, QObject* parent = nullptr);

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rewatch();

    QString m_path;
    QFileSystemWatcher* m_watcher;
    bool m_present = false; // the file as last seen, to tell its changes from other files' in the folder
    QDateTime m_modified;
};
