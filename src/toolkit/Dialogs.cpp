// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Dialogs.h"

#include "toolkit/Accessible.h"
#include "toolkit/Form.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace tk {

bool askYesNo(const QString& caption, const QString& question)
{
    const OneShowingPictures pictures;
    QMessageBox box(QMessageBox::Question, caption, question);
    box.setObjectName(QStringLiteral("ConfirmBox"));
    nameBoxIcon(&box, QStringLiteral("Question"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* yes = box.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    yes->setObjectName(QStringLiteral("Oui"));
    no->setObjectName(QStringLiteral("Non"));
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    const ModalFocusReturn focusReturn;
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace tk
