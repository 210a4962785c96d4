/*
 * Copies preferences into controls and reads them back on request. The constructor fills the
 * widgets from a PreferencesForm, and form() rebuilds such a form from them. Both save() and the
 * header's apply() go through form(), the first to the profile, the second into the caller's
 * Preferences. Browsing only changes the text of the template edit.
 */
#include "dialogs/cpreferencesdialog.h"

#include "dialogs/form_controls.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "model/date_text.h"
#include "platform/profile.h"
#include "platform/text_codec.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The preferences and the prompts are kept as references, so both must outlive the dialog. The
// profile path is its own copy.
CPreferencesDialog::CPreferencesDialog(const Preferences& current, QString profilePath, UserPrompts& prompts,
                                       const WIntlSettings& intl, QWidget* parent)
    : QDialog(parent), m_current(current), m_profilePath(std::move(profilePath)), m_prompts(prompts)
{
    setObjectName("1700");
    setWindowTitle("Preferences");
    const PreferencesForm form(current);
    auto* layout = new QVBoxLayout(this);

    m_saveOnExit = Named(new QCheckBox("Save Preferences On E&xit"), 1701);
    m_autoEdit = Named(new QCheckBox("&Prompt for Text"), 1702);
    m_copyText = Named(new QCheckBox("Copy &Text"), 1703);
    m_copyMetaFile = Named(new QCheckBox("Copy &Metafile"), 1704);
    m_centerDialogs = Named(new QCheckBox("&Center Dialogs"), 1706);
    for (QCheckBox* box : {m_saveOnExit, m_autoEdit, m_copyText, m_copyMetaFile, m_centerDialogs})
        layout->addWidget(box);
    m_saveOnExit->setChecked(form.saveOnExit);
    m_autoEdit->setChecked(form.autoEdit);
    m_copyText->setChecked(form.copyText);
    m_copyMetaFile->setChecked(form.copyMetaFile);
    m_centerDialogs->setChecked(form.centerDialogs);

    auto* layoutGroup = new QGroupBox("Initial Layout");
    auto* radios = new QVBoxLayout(layoutGroup);
    m_levelDependent = Named(new QRadioButton("&Level Dependent"), 1712);
    m_sameAsCurrent = Named(new QRadioButton("&Same as Current Box"), 1713);
    // Adding both buttons to this layout makes layoutGroup their parent, which is what makes them
    // exclusive.
    radios->addWidget(m_levelDependent);
    radios->addWidget(m_sameAsCurrent);
    (form.initialLayout == 1 ? m_sameAsCurrent : m_levelDependent)->setChecked(true);
    layout->addWidget(layoutGroup);

    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(new QLabel("Template File:"));
    m_templateFile = Named(new QLineEdit(FromNativePath(form.templateFile)), 1705);
    templateRow->addWidget(m_templateFile, 1);
    auto* browseButton = Named(new QPushButton("&Browse..."), 1708);
    templateRow->addWidget(browseButton);
    layout->addLayout(templateRow);

    auto* styles = new QFormLayout;
    m_dateFormat = Named(new QComboBox, 1709);
    // Styles count from 1 and list entries from 0, so style 3 becomes entry 2. Each entry is the
    // sample date written in that style, which makes the order of this loop part of the mapping.
    for (int style = 1; style <= DATE_STYLE_COUNT; ++style)
        m_dateFormat->addItem(FromWindows1252(FormatDateText(DATE_SAMPLE_TEXT, style, intl, 1)));
    m_outlineFormat = Named(new QComboBox, 1710);
    m_outlineFormat->addItems({"1.2.3", "0.1.2", "a.b.c", "A.B.C"});
    m_counterFormat = Named(new QComboBox, 1711);
    m_counterFormat->addItems({"1..N", "0..N", "a..z", "A..Z"});
    // Formats count from 1: format 1 selects entry 0, and form() adds the 1 back. A 0 here would
    // select nothing (index -1) and read back as 0.
    m_dateFormat->setCurrentIndex(form.dateFormat - 1);
    m_outlineFormat->setCurrentIndex(form.outlineFormat - 1);
    m_counterFormat->setCurrentIndex(form.counterFormat - 1);
    styles->addRow("&Date/Time:", m_dateFormat);
    styles->addRow("&Outline:", m_outlineFormat);
    styles->addRow("Cou&nters:", m_counterFormat);
    layout->addLayout(styles);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    // A button with the action role emits neither accepted nor rejected, so Save leaves the dialog
    // open.
    auto* saveButton = Named(buttons->addButton("S&ave", QDialogButtonBox::ActionRole), 1707);
    layout->addWidget(buttons);
    // Accepting only closes the dialog with a result. The values reach the preferences when
    // apply() is called.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(saveButton, &QPushButton::clicked, this, &CPreferencesDialog::save);
    connect(browseButton, &QPushButton::clicked, this, &CPreferencesDialog::browse);
    m_ok->setDefault(true);
}

PreferencesForm CPreferencesDialog::form() const
{
    // Starting from m_current means that a form field not assigned below would keep its current
    // value.
    PreferencesForm form(m_current);
    form.saveOnExit = m_saveOnExit->isChecked();
    form.autoEdit = m_autoEdit->isChecked();
    form.copyText = m_copyText->isChecked();
    form.copyMetaFile = m_copyMetaFile->isChecked();
    form.centerDialogs = m_centerDialogs->isChecked();
    form.templateFile = ToNativePath(m_templateFile->text());
    // Only 1 checks the second button in the constructor, so any other layout value shows as Level
    // Dependent and reads back as 0.
    form.initialLayout = m_sameAsCurrent->isChecked() ? 1 : 0;
    form.dateFormat = m_dateFormat->currentIndex() + 1;
    form.outlineFormat = m_outlineFormat->currentIndex() + 1;
    form.counterFormat = m_counterFormat->currentIndex() + 1;
    return form;
}

void CPreferencesDialog::save()
{
    // The running preferences stay as they are, since m_current is const here. A failed write is
    // reported and the dialog stays open with the values still shown.
    if (!WritePreferences(m_profilePath, form().shown(m_current), true))
        m_prompts.message(this, MessageIcon::Exclamation,
                          FormatString(str::PROFILE_WRITE_FAILED, ToNativePath(m_profilePath).c_str()),
                          MessageButtons::Ok, MessageAnswer::Ok);
    // A push button in a dialog takes over the default role with the focus, so OK is made the
    // default again and Enter accepts the form.
    m_ok->setDefault(true);
}

void CPreferencesDialog::browse()
{
    // The chooser gets the path now in the edit, including one typed since the dialog opened.
    // Without a choice the edit keeps its text.
    const std::optional<FileChoice> choice =
        ChooseFile(m_prompts, this, false, LoadString(str::TEMPLATE_TITLE),
                   ParseFilters(LoadString(str::TEMPLATE_FILTERS)), ToNativePath(m_templateFile->text()), 0);
    if (choice)
        m_templateFile->setText(FromNativePath(choice->path));
    m_ok->setDefault(true);
}
