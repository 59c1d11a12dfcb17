// SPDX-License-Identifier: GPL-3.0-or-later
#include "WordsPane.h"

#include "ContentModel.h"
#include "SentenceTable.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace editor {

namespace {

// Keeps two side-by-side text views in step with a content model, matching them by line number.
// Typing runs textEdited, which hands the split text to the model; the model's wordsChanged signal
// then runs showRemarks, which rewrites the remarks and repaints the marked lines of both views.
// reload goes the other way, from model to text, with m_reloading set so that this text is not
// taken for typing. The views do not wrap, so line n is level in both, and their scroll bars drive
// each other.
QPlainTextEdit* lineView(QWidget* parent, const QString& name)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setTabChangesFocus(true);
    return view;
}

// Paints the background of each marked line.
void markLines(QPlainTextEdit* view, const QList<Mark>& marks)
{
    QList<QTextEdit::ExtraSelection> selections;
    QTextBlock block = view->document()->firstBlock();
    // Mark i belongs to text block i. The loop ends with the shorter of the two, since a document
    // has at least one block even when the list of marks is empty.
    for (int i = 0; block.isValid() && i < marks.size(); ++i, block = block.next()) {
        if (marks[i] == Mark::None)
            continue;
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(markColour(marks[i]));
        // The cursor selects no characters, so without this property nothing would be painted;
        // with it the whole row is, even on an empty line.
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = QTextCursor(block);
        selections << selection;
    }
    view->setExtraSelections(selections);
}

} // namespace

WordsPane::WordsPane(ContentModel* content, QWidget* parent) : QWidget(parent), m_content(content)
{
    m_words = lineView(this, QStringLiteral("mots"));
    m_words->setAccessibleName(QStringLiteral("Mots, un par ligne"));
    m_remarks = lineView(this, QStringLiteral("remarquesMots"));
    m_remarks->setReadOnly(true);
    // A remark can be selected and copied from the keyboard too.
    m_remarks->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_remarks->setAccessibleName(QStringLiteral("Remarques sur chaque mot"));
    m_remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both views scroll by lines: the same value shows the same lines.
    connect(m_words->verticalScrollBar(), &QScrollBar::valueChanged, m_remarks->verticalScrollBar(),
            &QScrollBar::setValue);
    // The pair does not call itself for ever: a scroll bar sends valueChanged only when its value
    // really changes.
    connect(m_remarks->verticalScrollBar(), &QScrollBar::valueChanged, m_words->verticalScrollBar(),
            &QScrollBar::setValue);

    auto* wordsTitle = new QLabel(QStringLiteral("&Mots (un par ligne)"), this);
    wordsTitle->setBuddy(m_words);
    auto* remarksTitle = new QLabel(QStringLiteral("Remarques"), this);
    auto* wordsColumn = new QVBoxLayout;
    wordsColumn->addWidget(wordsTitle);
    wordsColumn->addWidget(m_words);
    auto* remarksColumn = new QVBoxLayout;
    remarksColumn->addWidget(remarksTitle);
    remarksColumn->addWidget(m_remarks);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(wordsColumn, 1);
    layout->addLayout(remarksColumn, 3);

    connect(m_words, &QPlainTextEdit::textChanged, this, &WordsPane::textEdited);
    connect(m_words, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { emit currentLineChanged(currentLine()); });
    connect(m_content, &ContentModel::wordsChanged, this, &WordsPane::showRemarks);
    reload();
}

void WordsPane::reload()
{
    m_reloading = true;
    m_words->setPlainText(m_content->words().join(QLatin1Char('\n')));
    m_reloading = false;
    // The guard above kept the model unchanged, so the remarks are refreshed here instead of by
    // its signal.
    showRemarks();
}

int WordsPane::currentLine() const
{
    return m_words->textCursor().blockNumber();
}

void WordsPane::textEdited()
{
    if (!m_reloading)
        m_content->setWords(ContentModel::wordsFromText(m_words->toPlainText()));
}

void WordsPane::showRemarks()
{
    const QList<content::Findings>& entries = m_content->wordRemarks().entries;
    QStringList lines;
    QList<Mark> marks;
    for (const content::Findings& findings : entries) {
        lines << remarkText(findings);
        marks << markOf(findings);
    }
    // Taken before the text is replaced: that can send the remarks back to the top, and the linked
    // scroll bars would then pull the word list along.
    const int scroll = m_words->verticalScrollBar()->value();
    m_remarks->setPlainText(lines.join(QLatin1Char('\n')));
    m_remarks->verticalScrollBar()->setValue(scroll);
    markLines(m_words, marks);
    markLines(m_remarks, marks);
}

} // namespace editor
