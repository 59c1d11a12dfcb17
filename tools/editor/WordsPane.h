// SPDX-License-Identifier: GPL-3.0-or-later
// The word list as the teacher types it, one word a line, with each line's
// remarks beside it in a second column that scrolls with it.
#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace editor {

class ContentModel;

class WordsPane : public QWidget {
    Q_OBJECT
public:
    WordsPane(ContentModel* content, QWidget* parent = nullptr);

    // Puts the model's words into the text (after opening).
    void reload();
    // The line the cursor is on, from 0.
    int currentLine() const;
    QPlainTextEdit* wordsEdit() const { return m_words; }
    QPlainTextEdit* remarksView() const { return m_remarks; }

signals:
    void currentLineChanged(int line);

private:
    void textEdited();
    void showRemarks();

    ContentModel* m_content;
    QPlainTextEdit* m_words;
    QPlainTextEdit* m_remarks;
    bool m_reloading = false;
};

} // namespace editor
