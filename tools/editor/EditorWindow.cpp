// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorWindow.h"

#include "Preview.h"
#include "SentenceTable.h"
#include "WordsPane.h"

#include "format/Settings.h"
#include "toolkit/Fonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace editor {

namespace {

// Builds the teachers' window around one ContentModel, shares that model between the word pane and
// the sentence table, and runs the window as an application. The model's wordsChanged and
// sentencesChanged signals come back here to refresh the summary and the preview. Both save
// buttons end in saveTo, which reports in the status line. The three switches stand apart: each
// writes the user's settings file at once, so neither saveTo nor the question asked on closing
// concerns them. The content has to be opened before the sentence table is built, because the
// table counts its rows on construction.
const QString kTitle = QStringLiteral("Grandipeti — mots et phrases");

// An empty path marks a file that was not found. The other text takes its three values in a single
// arg call, which fills the places in one pass, so a path that itself contains %2 or %3 is shown
// unchanged.
QString sourceText(const QString& name, const fmt::FoundDataFile& found)
{
    if (found.path.isEmpty())
        return QStringLiteral("%1 : introuvable").arg(name);
    return QStringLiteral("%1 : %2 (%3)").arg(name, found.path, found.label);
}

// One of the user's switches in the settings file, as its box shows it.
struct SwitchBox {
    // The same key reads the switch in switchBox and writes it in saveSwitch. Only the pointer is
    // copied, and the toggled handler uses it long after the window is built, so it must point to
    // text that lives as long as the box.
    const char* key;
    QString name;
    QString text;
    // Must hold a %1, where switchBox puts the path of the user's settings file.
    QString toolTip;
    // The status line once it is saved, ticked and unticked; why it is not.
    QString savedOn;
    QString savedOff;
    // Must hold a %1 for the reason given by saveSwitch.
    QString notSaved;
};

// Writes the switch into the user's settings file; false, and why, when it
// cannot. The user's other settings are kept; the file is replaced as the
// word list is, whole or not at all, never through a link.
bool saveSwitch(const QByteArray& key, bool on, QString* problem)
{
    // The file is read again for each change instead of being kept in memory, so ticking the voice
    // and then the contrast starts the second write from what the first one left.
    const QString file = fmt::userSettingsFile();
    QByteArray settings;
    // A missing file is no error: the switch is then written into empty settings. A file that
    // exists but cannot be read stops here, since going on would replace the user's other settings
    // with this one switch.
    if (QFileInfo::exists(file) && !content::readFile(file, &settings, problem))
        return false;
    // The folder may not exist before the first save; mkpath also succeeds when it is already
    // there.
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        *problem =
            QStringLiteral("impossible de créer le dossier %1").arg(QFileInfo(file).absolutePath());
        return false;
    }
    return content::replaceFiles({{file, fmt::withSwitch(settings, key, on)}}, problem);
}

// The switch's box, ticked as the settings files say, saved as soon as it
// is ticked or unticked, the status line saying what is done.
QCheckBox* switchBox(const SwitchBox& box, QLabel* status, QWidget* parent)
{
    // The caller's SwitchBox is a temporary, so the handler below keeps its own copy. The label is
    // the connection's context object: once it is destroyed the handler is no longer called, and
    // it cannot write to a dead label.
    auto* check = new QCheckBox(box.text, parent);
    check->setObjectName(box.name);
    check->setToolTip(box.toolTip.arg(fmt::userSettingsFile()));
    // Set before toggled is connected; the other way round, showing a switch that is already on
    // would write the settings file each time the window opens.
    check->setChecked(fmt::switchBySettings(box.key));
    QObject::connect(check, &QCheckBox::toggled, status, [box, status](bool on) {
        QString problem;
        status->setText(saveSwitch(box.key, on, &problem) ? (on ? box.savedOn : box.savedOff)
                                                          : box.notSaved.arg(problem));
    });
    return check;
}

} // namespace

EditorWindow::EditorWindow(const fmt::DataPlaces& places, QWidget* parent)
    : QWidget(parent), m_places(places)
{
    setObjectName(QStringLiteral("Editeur"));
    setWindowTitle(kTitle);
    // Comes before the panes and before any signal is connected. What opening changes is therefore
    // not announced to this window, which is why the sources, the summary and the preview are
    // filled by hand at the end of the constructor.
    m_content.open(m_places);

    m_sources = new QLabel(this);
    m_sources->setObjectName(QStringLiteral("sources"));
    m_sources->setWordWrap(true);
    m_sources->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_words = new WordsPane(&m_content, this);

    auto* sentencesPage = new QWidget(this);
    // The table is a child of the window, not of the page, so it outlives the view when the
    // destructor deletes the tabs.
    m_sentenceTable = new SentenceTable(&m_content, this);
    m_sentences = new QTableView(sentencesPage);
    m_sentences->setObjectName(QStringLiteral("phrases"));
    m_sentences->setAccessibleName(QStringLiteral("Phrases"));
    m_sentences->setModel(m_sentenceTable);
    // A view does not take ownership of its delegate; the parent given here is what frees it.
    m_sentences->setItemDelegate(new LiveDelegate(m_sentences));
    // All triggers include a change of current cell, so a click or an arrow key opens the editor
    // at once. The remarks column stays closed because SentenceTable::flags does not make it
    // editable.
    m_sentences->setEditTriggers(QAbstractItemView::AllEditTriggers);
    m_sentences->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_sentences->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sentences->horizontalHeader()->setSectionResizeMode(SentenceTable::Shown,
                                                          QHeaderView::Interactive);
    m_sentences->horizontalHeader()->setSectionResizeMode(SentenceTable::Corrected,
                                                          QHeaderView::Interactive);
    // The remarks are the last column and take the width left by the two sentence columns, which
    // the teacher can resize.
    m_sentences->horizontalHeader()->setStretchLastSection(true);
    m_sentences->setColumnWidth(SentenceTable::Shown, 280);
    m_sentences->setColumnWidth(SentenceTable::Corrected, 280);
    auto* add = new QPushButton(QStringLiteral("&Ajouter une phrase"), sentencesPage);
    add->setObjectName(QStringLiteral("ajouterPhrase"));
    auto* remove = new QPushButton(QStringLiteral("&Supprimer la phrase"), sentencesPage);
    remove->setObjectName(QStringLiteral("supprimerPhrase"));
    connect(add, &QPushButton::clicked, this, &EditorWindow::addSentence);
    connect(remove, &QPushButton::clicked, this, &EditorWindow::removeSentence);
    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(add);
    rowButtons->addWidget(remove);
    rowButtons->addStretch(1);
    auto* sentencesLayout = new QVBoxLayout(sentencesPage);
    sentencesLayout->setContentsMargins(0, 0, 0, 0);
    sentencesLayout->addWidget(new QLabel(
        QStringLiteral("La phrase montrée est remplie à partir de la phrase corrigée, sans ses "
                       "majuscules, tant que vous n'en tapez pas une autre."),
        sentencesPage));
    sentencesLayout->addWidget(m_sentences);
    sentencesLayout->addLayout(rowButtons);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("listes"));
    // The words must stay the first tab: updatePreview takes index 0 for the words and any other
    // index for the sentences.
    m_tabs->addTab(m_words, QStringLiteral("Mots (exercice 3)"));
    m_tabs->addTab(sentencesPage, QStringLiteral("Phrases (exercice 4)"));

    m_preview = new Preview(this);
    auto* previewTitle = new QLabel(QStringLiteral("Ce que l'élève verra :"), this);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("resume"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("etat"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* forMe = new QPushButton(QStringLiteral("Enregistrer pour &moi"), this);
    forMe->setObjectName(QStringLiteral("enregistrerPourMoi"));
    forMe->setToolTip(
        QStringLiteral("Écrit Mot.txt et adresse.adr dans votre dossier : %1 (Ctrl+S)")
            .arg(m_places.userFolder()));
    // Ctrl+S goes through the button instead of calling saveForMe directly. A disabled button
    // ignores click, so the shortcut stops working together with it.
    auto* saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, forMe, &QPushButton::click);
    // saveForMe passes the user folder on without checking it, so this is what keeps an empty
    // folder from reaching saveTo.
    forMe->setEnabled(!m_places.userFolder().isEmpty());
    auto* forSchool = new QPushButton(QStringLiteral("Enregistrer pour l'&école…"), this);
    forSchool->setObjectName(QStringLiteral("enregistrerPourEcole"));
    forSchool->setToolTip(QStringLiteral("Écrit Mot.txt et adresse.adr dans un dossier choisi, "
                                         "par exemple le dossier de l'école (il faut avoir le "
                                         "droit d'y écrire)"));
    auto* close = new QPushButton(QStringLiteral("&Fermer"), this);
    close->setObjectName(QStringLiteral("fermer"));
    connect(forMe, &QPushButton::clicked, this, &EditorWindow::saveForMe);
    connect(forSchool, &QPushButton::clicked, this, &EditorWindow::saveForSchool);
    // Goes through QWidget::close so that closeEvent can ask about unsaved changes, as it does
    // when the window is closed from its title bar.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The voice, the keyboard and the contrast are the user's settings, each
    // saved as soon as it is ticked; the school's are written by hand in the school's own
    // file (see README).
    auto* switches = new QHBoxLayout;
    switches->addWidget(
        switchBox({fmt::kVoiceKey, QStringLiteral("voixHaute"),
                   QStringLiteral("Lire les consignes à voix haute"),
                   QStringLiteral("Pour les enfants qui ne lisent pas encore : Grandipeti dit les "
                                  "consignes, les lettres et les mots (%1)"),
                   QStringLiteral("Les consignes seront lues à voix haute."),
                   QStringLiteral("Les consignes ne seront plus lues à voix haute."),
                   QStringLiteral("Le réglage de la voix n'est pas enregistré : %1.")},
                  m_status, this));
    switches->addWidget(switchBox(
        {fmt::kKeyboardKey, QStringLiteral("clavierEcran"), QStringLiteral("Clavier à l'écran"),
         QStringLiteral("Pour un écran tactile ou un tableau interactif sans clavier : les "
                        "exercices 2, 3 et 4 s'ouvrent avec un clavier de lettres à l'écran ; "
                        "sinon, il ne s'affiche que si l'enfant touche l'écran (%1)"),
         QStringLiteral("Le clavier à l'écran s'affichera à chaque exercice."),
         QStringLiteral("Le clavier à l'écran ne s'affichera que si l'enfant touche l'écran."),
         QStringLiteral("Le réglage du clavier n'est pas enregistré : %1.")},
        m_status, this));
    switches->addWidget(switchBox(
        {fmt::kContrastKey, QStringLiteral("contrasteEleve"), QStringLiteral("Contraste élevé"),
         QStringLiteral("Pour les enfants qui voient mal : les textes ressortent nettement sur "
                        "leur fond, et le style de lettres choisi est marqué (%1)"),
         QStringLiteral("Les fenêtres s'afficheront en contraste élevé."),
         QStringLiteral("Les fenêtres s'afficheront dans leurs couleurs habituelles."),
         QStringLiteral("Le réglage du contraste n'est pas enregistré : %1.")},
        m_status, this));
    switches->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(forMe);
    buttons->addWidget(forSchool);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_sources);
    // Only the tabs have a stretch factor, so the extra height of a larger window goes to the
    // lists.
    layout->addWidget(m_tabs, 1);
    layout->addWidget(previewTitle);
    layout->addWidget(m_preview);
    layout->addWidget(m_summary);
    layout->addLayout(switches);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    connect(&m_content, &ContentModel::wordsChanged, this, &EditorWindow::updateSummary);
    connect(&m_content, &ContentModel::sentencesChanged, this, &EditorWindow::updateSummary);
    connect(&m_content, &ContentModel::wordsChanged, this, &EditorWindow::updatePreview);
    connect(&m_content, &ContentModel::sentencesChanged, this, &EditorWindow::updatePreview);
    connect(m_words, &WordsPane::currentLineChanged, this, &EditorWindow::updatePreview);
    // setModel gives the view a new selection model, so this connection has to come after it and
    // would have to be made again if the model were replaced.
    connect(m_sentences->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &EditorWindow::updatePreview);
    connect(m_tabs, &QTabWidget::currentChanged, this, &EditorWindow::updatePreview);

    // Nothing has called these three yet, since their signals were connected after the content was
    // opened.
    showSources();
    updateSummary();
    updatePreview();
    // The problems met by open are kept by the model until the status label exists to show them,
    // one to a line.
    const QStringList problems = m_content.openProblems();
    if (!problems.isEmpty())
        m_status->setText(problems.join(QLatin1Char('\n')));
    m_words->wordsEdit()->setFocus();
    resize(980, 720);
}

// A child deleted by hand leaves its parent's list, so QWidget's own destructor does not delete
// the tabs a second time.
EditorWindow::~EditorWindow()
{
    // The views go first: a cell being edited hands its text to the model as it
    // closes, and the model is a member, gone before the children otherwise.
    delete m_tabs;
}

// Looks the two files up again on each call, because a save can create a file that is now found
// ahead of the one opened before.
void EditorWindow::showSources()
{
    m_sources->setText(
        QStringLiteral("Ouvert : %1\n%2")
            .arg(sourceText(QStringLiteral("mots"), m_places.find(fmt::kWordListFile)),
                 sourceText(QStringLiteral("phrases"), m_places.find(fmt::kSentenceFile))));
}

void EditorWindow::updatePreview()
{
    // Without a current cell the row is -1 and is passed on as it is, so sentencePreview has to
    // accept it.
    if (m_tabs->currentIndex() == 0)
        m_preview->showWord(m_content.wordPreview(m_words->currentLine()));
    else
        m_preview->showSentence(m_content.sentencePreview(m_sentences->currentIndex().row()));
}

void EditorWindow::updateSummary()
{
    // Only remarks on a list as a whole are added here; those on one sentence are shown in its
    // row. One remark on the words and two on the sentences add three entries under the summary,
    // the words first.
    QStringList lines{m_content.summary()};
    for (const content::Finding& f : m_content.wordRemarks().whole)
        lines << QStringLiteral("Mots : ") + remarkText({f});
    for (const content::Finding& f : m_content.sentenceRemarks().whole)
        lines << QStringLiteral("Phrases : ") + remarkText({f});
    m_summary->setText(lines.join(QLatin1Char('\n')));
}

void EditorWindow::addSentence()
{
    // The new sentence goes just below the current one, or at the end when there is none: with row
    // 2 current it becomes row 3, and with five sentences and no current cell it becomes row 5,
    // counting from 0.
    const int row = m_sentences->currentIndex().isValid() ? m_sentences->currentIndex().row() + 1
                                                          : m_content.sentenceCount();
    m_content.insertSentence(row);
    // The index is asked for after the insertion: the table only learns its new row count from
    // sentencesChanged, and index() gives an invalid index for a row it does not have yet. The
    // corrected sentence is opened first because the shown one is filled from it.
    const QModelIndex cell = m_sentenceTable->index(row, SentenceTable::Corrected);
    m_sentences->setCurrentIndex(cell);
    m_sentences->edit(cell);
}

void EditorWindow::removeSentence()
{
    if (m_sentences->currentIndex().isValid())
        m_content.removeSentence(m_sentences->currentIndex().row());
}

bool EditorWindow::saveTo(const QString& folder)
{
    // Checked before anything is written, so a refusal leaves the folder as it was. When nothing
    // changed on disk the question is skipped; otherwise any answer but Yes, the default being No,
    // ends the save.
    const QStringList changed = m_content.changedOnDisk(folder);
    if (!changed.isEmpty() &&
        QMessageBox::question(
            this, kTitle,
            QStringLiteral("%1 a changé sur le disque depuis que cette fenêtre l'a lu (une autre "
                           "fenêtre ou un autre enseignant l'a peut-être enregistré).\n\n"
                           "Le remplacer par ce qui est dans cette fenêtre ?")
                .arg(changed.join(QStringLiteral(" et "))),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        m_status->setText(QStringLiteral("Rien n'est enregistré : %1 a changé sur le disque et "
                                         "reste comme il est.")
                              .arg(changed.join(QStringLiteral(" et "))));
        return false;
    }
    QStringList reasons;
    // The message below says that the files are as before, so save must keep to all or nothing
    // when it fails.
    if (!m_content.save(folder, &reasons)) {
        const QString text =
            QStringLiteral("Rien n'est enregistré dans %1 ; les fichiers qui y sont restent "
                           "comme avant.\n\n%2")
                .arg(folder, reasons.join(QLatin1Char('\n')));
        m_status->setText(text);
        QMessageBox::warning(this, kTitle, text);
        return false;
    }
    // The line naming the folder comes first, followed by whatever overriddenBy returns for that
    // folder.
    QStringList lines{QStringLiteral("Enregistré dans %1 : Mot.txt et adresse.adr.").arg(folder)};
    lines << ContentModel::overriddenBy(m_places, folder);
    m_status->setText(lines.join(QLatin1Char('\n')));
    // The files just written may now be the ones the lookup finds, so the lines at the top are
    // refreshed.
    showSources();
    return true;
}

void EditorWindow::saveForMe()
{
    saveTo(m_places.userFolder());
}

void EditorWindow::saveForSchool()
{
    // value(0) gives an empty string on an empty list, where at(0) would be out of range.
    QString start = m_places.schoolFolders().value(0);
    // A school folder that has not been created yet cannot be opened in the dialog, so it starts
    // in the home folder.
    if (!QDir(start).exists())
        start = QDir::homePath();
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Dossier de l'école (par exemple /usr/local/share/grandipeti)"),
        start);
    // A cancelled dialog returns an empty string, and nothing is saved.
    if (!folder.isEmpty())
        saveTo(folder);
}

void EditorWindow::closeEvent(QCloseEvent* event)
{
    // The question is asked only when there are unsaved changes. Ignoring the event keeps the
    // window open, and No is the default, so a hasty Enter loses nothing.
    if (m_content.isModified() &&
        QMessageBox::question(this, kTitle,
                              QStringLiteral("Les changements ne sont pas enregistrés. Fermer "
                                             "quand même ?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

int runEditor(int argc, char** argv)
{
    // QApplication keeps a reference to this count, so it must outlive the application, hence a
    // local declared before it. With argc at 3 Qt still sees 1, the program's name alone, and
    // reads no options of its own.
    int ownArgc = argc > 0 ? 1 : 0;
    QApplication application(ownArgc, argv);
    QApplication::setApplicationName(QStringLiteral("grandipeti-contenu"));
    QGuiApplication::setDesktopFileName(QStringLiteral("grandipeti-contenu"));
    tk::installFontSubstitutes();
    // The program and this tool are installed side by side in one bin folder.
    const QString installed = fmt::installedFolderBeside(QCoreApplication::applicationDirPath());
    // Declared after the application so that it is destroyed first; widgets must not outlive
    // QApplication.
    EditorWindow window(fmt::DataPlaces::fromEnvironment(QDir::currentPath(), installed));
    window.show();
    // Returns once the last window is closed, which is Qt's default.
    return QApplication::exec();
}

} // namespace editor
