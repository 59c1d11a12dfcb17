// SPDX-License-Identifier: GPL-3.0-or-later
// The line being edited as the exercise window will show it: in the word or
// sentence box of exercise 3 or 4, at its size, once in the book face and once
// in the handwriting face.
#pragma once

#include <QWidget>

namespace tk {
class Memo;
}

namespace editor {

class Preview : public QWidget {
    Q_OBJECT
public:
    explicit Preview(QWidget* parent = nullptr);

    void showWord(const QString& word);
    void showSentence(const QString& sentence);

    tk::Memo* bookBox() const { return m_book; }
    tk::Memo* handwritingBox() const { return m_handwriting; }

private:
    void present(const QRect& box, int pixels, const QString& text);

    tk::Memo* m_book;
    tk::Memo* m_handwriting;
};

} // namespace editor
