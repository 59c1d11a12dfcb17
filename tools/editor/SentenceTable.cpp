// SPDX-License-Identifier: GPL-3.0-or-later
#include "SentenceTable.h"

#include "ContentModel.h"

#include <QColor>
#include <QFont>
#include <QLineEdit>

namespace editor {

// Presents the model's sentences as a three-column table and edits them as they are typed. A
// keystroke in LiveDelegate's line is committed through setData to ContentModel; its
// sentencesChanged signal leads to contentChanged, which makes the view ask for the rows again and
// refill the open editor. The table stores no text, only the row count last announced to the view.
QColor markColour(Mark mark)
{
    switch (mark) {
    case Mark::Refused:
        return QColor(0xFF, 0xC8, 0xC8);
    case Mark::Warning:
        return QColor(0xFF, 0xF0, 0xB0);
    case Mark::None:
        break;
    }
    // An invalid colour, for a line without a mark.
    return {};
}

// The row count is taken here, so the content must already be open; it is not owned and must
// outlive the table.
SentenceTable::SentenceTable(ContentModel* content, QObject* parent)
    : QAbstractTableModel(parent), m_content(content), m_rows(content->sentenceCount())
{
    connect(content, &ContentModel::sentencesChanged, this, &SentenceTable::contentChanged);
}

void SentenceTable::contentChanged()
{
    const int rows = m_content->sentenceCount();
    if (rows != m_rows) {
        // A reset closes the open editor and drops the current cell, so it is kept for a change in
        // the number of rows. Going from 4 to 5 sentences resets; typing in one of 5 only
        // announces rows 0 to 4. m_rows changes between the two calls because views rely on
        // rowCount staying put outside them.
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // A change of one sentence may change its shown sentence, its remarks and the
    // remarks that depend on its place: every row is asked again.
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}

int SentenceTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int SentenceTable::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SentenceTable::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int row = index.row();
    // value() gives an empty list for a row without remarks, so no row needs an entry.
    const content::Findings& remarks = m_content->sentenceRemarks().entries.value(row);
    // No shown sentence of its own means that the text is derived from the corrected one; such a
    // cell is set in grey italics with a tooltip.
    const bool follows = m_content->sentenceLine(row).ownShown.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == Shown)
            return m_content->sentence(row).sentence;
        if (index.column() == Corrected)
            return m_content->sentence(row).corrected;
        return remarkText(remarks);
    case Qt::ToolTipRole:
        if (index.column() == Shown && follows)
            return QStringLiteral("Remplie à partir de la phrase corrigée : tapez une autre "
                                  "phrase pour la changer.");
        if (index.column() == Remarks && !remarks.isEmpty())
            return remarkText(remarks);
        return {};
    case Qt::FontRole:
        if (index.column() == Shown && follows) {
            QFont italic;
            italic.setItalic(true);
            return italic;
        }
        return {};
    case Qt::ForegroundRole:
        if (index.column() == Shown && follows)
            return QColor(0x60, 0x60, 0x60);
        return {};
    case Qt::BackgroundRole:
        if (index.column() == Remarks && markOf(remarks) != Mark::None)
            return markColour(markOf(remarks));
        return {};
    default:
        return {};
    }
}

bool SentenceTable::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows)
        return false;
    // No dataChanged is emitted here; it comes from contentChanged once the model reports the
    // edit.
    if (index.column() == Shown)
        m_content->setShown(index.row(), value.toString());
    else if (index.column() == Corrected)
        m_content->setCorrected(index.row(), value.toString());
    else
        return false;
    return true;
}

Qt::ItemFlags SentenceTable::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == Shown || index.column() == Corrected)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant SentenceTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Rows count from 0 but are numbered from 1 for the teacher.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case Shown:
        return QStringLiteral("Phrase montrée");
    case Corrected:
        return QStringLiteral("Phrase corrigée");
    case Remarks:
        return QStringLiteral("Remarques");
    default:
        return {};
    }
}

QWidget* LiveDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const
{
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    // textEdited is sent for typing but not for setText, so refilling the line in setEditorData
    // does not commit again and loop. The cast is needed because createEditor is const and the
    // signal is not.
    connect(line, &QLineEdit::textEdited, this,
            [this, line] { emit const_cast<LiveDelegate*>(this)->commitData(line); });
    return line;
}

void LiveDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // Each keystroke comes back here through the model. setText moves the cursor to the end, so it
    // is skipped when the text is the same; otherwise typing in mid-sentence would jump after one
    // letter.
    if (line->text() != text)
        line->setText(text);
}

} // namespace editor
