// SPDX-License-Identifier: GPL-3.0-or-later
// The teachers' window "Grandipeti — mots et phrases": the word list and the
// sentence list with the remarks beside each line, a preview of the line being
// edited, a summary, and the two ways of saving.
#pragma once

#include "ContentModel.h"
#include "format/DataPlaces.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace editor {

class Preview;
class SentenceTable;
class WordsPane;

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    // The window finds the program's seven files with the program's own lookup,
    // so the window, the program and `grandipeti --dossiers` never disagree.
    explicit EditorWindow(const fmt::DataPlaces& places, QWidget* parent = nullptr);
    ~EditorWindow() override;

    ContentModel* content() { return &m_content; }
    // Saves into folder; a refusal or a failure is shown in a message box and
    // in the status line. True when written.
    bool saveTo(const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void saveForMe();
    void saveForSchool();
    void updatePreview();
    void updateSummary();
    void showSources();
    void addSentence();
    void removeSentence();

    fmt::DataPlaces m_places;
    ContentModel m_content;
    QLabel* m_sources;
    QTabWidget* m_tabs;
    WordsPane* m_words;
    SentenceTable* m_sentenceTable;
    QTableView* m_sentences;
    Preview* m_preview;
    QLabel* m_summary;
    QLabel* m_status;
};

// Opens the window on the files the program would use and runs it until it
// closes. The tool's command when it is given no argument.
int runEditor(int argc, char** argv);

} // namespace editor
