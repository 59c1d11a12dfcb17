// SPDX-License-Identifier: GPL-3.0-or-later
// The sentence list as a table for the editor's view: the shown sentence, the
// corrected one and the remarks, one sentence a row.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

namespace editor {

class ContentModel;
enum class Mark;

// The background a marked line takes in the views.
QColor markColour(Mark mark);

class SentenceTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Shown, Corrected, Remarks, ColumnCount };

    explicit SentenceTable(ContentModel* content, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void contentChanged();

    ContentModel* m_content;
    int m_rows = 0;
};

// Edits a cell with a line that hands each keystroke to the model, so that the
// remarks follow the typing, and keeps the cursor where it is.
class LiveDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};

} // namespace editor
