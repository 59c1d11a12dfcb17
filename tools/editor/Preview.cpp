// SPDX-License-Identifier: GPL-3.0-or-later
#include "Preview.h"

#include "frame/ExerciseFrame.h"
#include "toolkit/Colours.h"
#include "toolkit/Memo.h"
#include "words/ShownBoxes.h"

#include <QGridLayout>
#include <QLabel>

namespace editor {

namespace {

// Shows one text in two read-only boxes that differ only in their font face. Both boxes are made
// alike, in blue and out of reach of the keyboard focus; showing a word or a sentence then gives
// them the size and letter height of the matching exercise box. Those measures come from the
// shared values in shown, so the preview follows when they change.
tk::Memo* box(QWidget* parent, const QString& name, const QString& face)
{
    auto* memo = new tk::Memo(parent, name);
    memo->setReadOnly(true);
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setFontPixels(face, shown::word.pixels);
    QPalette colours = memo->palette();
    colours.setColor(QPalette::Text, tk::colour::blue);
    memo->setPalette(colours);
    return memo;
}

} // namespace

Preview::Preview(QWidget* parent) : QWidget(parent)
{
    m_book = box(this, QStringLiteral("apercuLivres"), ExerciseFrame::bookFace);
    m_book->setAccessibleName(QStringLiteral("Aperçu, lettres comme dans les livres"));
    m_handwriting = box(this, QStringLiteral("apercuGrandPere"), ExerciseFrame::grandfatherFace);
    m_handwriting->setAccessibleName(QStringLiteral("Aperçu, lettres comme Grand-père"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Lettres comme dans les livres"), this), 0, 0);
    layout->addWidget(m_book, 0, 1, Qt::AlignLeft);
    layout->addWidget(new QLabel(QStringLiteral("Lettres comme Grand-père"), this), 1, 0);
    layout->addWidget(m_handwriting, 1, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    // Gives the boxes their size before the first real line arrives, so the layout does not start
    // from unsized ones.
    showWord(QString());
}

void Preview::showWord(const QString& word)
{
    present(shown::word.geometry, shown::word.pixels, word);
}

void Preview::showSentence(const QString& sentence)
{
    present(shown::sentence.geometry, shown::sentence.pixels, sentence);
}

// Sets everything again at each call, because the same two boxes serve for words and for
// sentences. Only the size of the rectangle is used; the layout decides the position.
void Preview::present(const QRect& geometry, int pixels, const QString& text)
{
    for (tk::Memo* memo : {m_book, m_handwriting}) {
        memo->setFixedSize(geometry.size());
        // Starts from the box's own font and changes its height alone, which keeps the face that
        // tells the two boxes apart.
        QFont letters = memo->font();
        letters.setPixelSize(pixels);
        memo->setFont(letters);
        memo->setText(text);
    }
}

} // namespace editor
