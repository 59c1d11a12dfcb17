// SPDX-License-Identifier: GPL-3.0-or-later
// Every text whole: in every window, and in both letter styles on the
// exercise windows, the text that each label, button, panel and text box
// paints lies inside it. The texts are caught as the widgets paint them, with
// the font they are painted in and the place the widget gives them; the
// ink is that font's tight bounds of the text at that place.
#include "frame/Bravo1.h"
#include "frame/Bravo2.h"
#include "frame/Bravo3.h"
#include "frame/Bravo4.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "menu/Aider.h"
#include "menu/Grapi.h"
#include "support/PaintRecorder.h"
#include "support/ScreenSetFixture.h"
#include "toolkit/Error.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using namespace testing;

namespace {

QString describe(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What a widget shows as its text, or nothing for widgets without one.
QString shownText(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* panel = qobject_cast<tk::Panel*>(widget))
        return panel->caption();
    return QString();
}

// Whether a painted text lies inside the painting widget's rectangle.
// Across, a text is laid out by its advance: a label is exactly as wide as
// its text's advance, and the overhang of an italic's last stroke past it is
// no matter of size. Up and down, its ink counts. A line of a text box after
// the first may run on past the bottom, where the box scrolls. The tight
// bounds are whole pixels rounded outwards, set at a baseline that may fall
// between pixels: a text may pass an edge by less than a pixel.
bool inside(const QRectF& room, const PaintedText& text, bool firstLine)
{
    constexpr qreal slack = 0.99;
    const QRectF r = room.adjusted(-slack, -slack, slack, slack);
    const bool across = text.advance.x1() >= r.left() && text.advance.x2() <= r.right();
    const bool down = text.ink.top() >= r.top() && (!firstLine || text.ink.bottom() <= r.bottom());
    return across && down;
}

// Each text the widgets of a window paint that reaches outside its widget:
// the painting widget of a text box is its viewport, the frame round it
// excluded.
QStringList cutTexts(QWidget* window, int& checked)
{
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        QWidget* painter = widget;
        if (auto* memo = qobject_cast<tk::Memo*>(widget)) {
            if (!memo->isVisibleTo(window) || memo->toPlainText().isEmpty())
                continue;
            painter = memo->viewport();
        } else if (shownText(widget).isEmpty()) {
            continue;
        }
        RecordingDevice device;
        recordPaintOf(painter, device);
        const QList<PaintedText> texts = device.recorded().texts;
        // Letters in the school cursive are drawn as outlines gone over with
        // a pen, in a text box and in a caption: each is ink of its own,
        // which must lie inside the widget across and, on the first line,
        // down.
        const auto* memo = qobject_cast<tk::Memo*>(widget);
        const QColor colour =
            memo ? memo->palette().color(QPalette::Text)
                 : widget->palette().color(widget->isEnabled() ? QPalette::Active
                                                               : QPalette::Disabled,
                                           QPalette::ButtonText);
        QList<QRectF> outlines;
        for (const PaintedShape& outline : device.recorded().outlines)
            if (outline.colour == colour)
                outlines.append(outline.ink);
        qreal firstTop = std::numeric_limits<qreal>::max();
        for (const QRectF& ink : std::as_const(outlines))
            firstTop = std::min(firstTop, ink.top());
        const qreal line = QFontMetricsF(tk::drawnFontOf(widget)).height();
        const QRectF room = QRectF(painter->rect()).adjusted(-0.99, -0.99, 0.99, 0.99);
        for (const QRectF& ink : std::as_const(outlines)) {
            ++checked;
            const bool firstLine = !memo || ink.top() < firstTop + line / 2;
            if (ink.left() >= room.left() && ink.right() <= room.right() &&
                ink.top() >= room.top() && (!firstLine || ink.bottom() <= room.bottom()))
                continue;
            cut << QStringLiteral("%1 letters drawn as outlines: ink %2, outside %3")
                       .arg(widget->objectName(), describe(ink), describe(painter->rect()));
        }
        if (texts.isEmpty() && outlines.isEmpty())
            cut << QStringLiteral("%1 paints no text").arg(widget->objectName());
        qreal firstBaseline = std::numeric_limits<qreal>::max();
        for (const PaintedText& text : texts)
            firstBaseline = std::min(firstBaseline, text.advance.y1());
        for (const PaintedText& text : texts) {
            ++checked;
            if (inside(QRectF(painter->rect()), text, text.advance.y1() == firstBaseline))
                continue;
            const QFontInfo used(text.font);
            cut << QStringLiteral("%1 \"%2\" in %3 %4 px: ink %5, advance %6 to %7, outside %8")
                       .arg(widget->objectName(), text.text, used.family())
                       .arg(used.pixelSize())
                       .arg(describe(text.ink))
                       .arg(text.advance.x1())
                       .arg(text.advance.x2())
                       .arg(describe(painter->rect()));
        }
    }
    return cut;
}

void expectWhole(QWidget* window)
{
    int checked = 0;
    const QStringList cut = cutTexts(window, checked);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QVERIFY2(checked > 0, "no text painted");
}

// What the style boxes of each exercise window may hold: capitals with
// accents, ascenders and descenders, written as the window writes them;
// the answer boxes of exercises 3 and 4 are typed into, as the child does,
// through their key filters.
struct BoxContent {
    const char* box;
    QString text;
    bool typed;
};
QList<QList<BoxContent>> contentsOf(const QString& window)
{
    if (window == QLatin1String("Form1") || window == QLatin1String("Form2")) {
        QList<QList<BoxContent>> rounds;
        for (const char* letter : {"É", "À", "Ç", "f", "g", "j", "Q"}) {
            QList<BoxContent> round{{"Memo1", QString::fromUtf8(letter), false}};
            if (window == QLatin1String("Form2"))
                round.append({"Memo2", QString::fromUtf8(letter), false});
            rounds.append(round);
        }
        return rounds;
    }
    if (window == QLatin1String("Form111"))
        return {
            {{"Memo1", QStringLiteral("Éljgpq"), false}, {"Memo2", QStringLiteral("Jflgpq"), true}},
            {{"Memo1", QStringLiteral("ÀÇÊÎÔÛ"), false},
             {"Memo2", QStringLiteral("ÉHKbdy"), true}}};
    return {{{"Memo1", QStringLiteral("À l'école, Ève joue."), false},
             {"Memo2", QStringLiteral("Le jeu d'Yves fut gai"), true}},
            {{"Memo1", QStringLiteral("Ça, Éloi ? Œuvre à Noël."), false},
             {"Memo2", QStringLiteral("Il fait beau a Quimper"), true}}};
}

void fill(ExerciseFrame* window, const BoxContent& content)
{
    auto* box = child<tk::Memo>(window, content.box);
    if (!content.typed) {
        box->setText(content.text);
        return;
    }
    box->clear();
    box->setFocus();
    typeText(box, content.text);
}

} // namespace

class TestTextFits : public FixtureSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As the program does at start-up.
        tk::installFontSubstitutes();
    }
    void exerciseWindows_data();
    void exerciseWindows();
    void otherWindows_data();
    void otherWindows();
};

void TestTextFits::exerciseWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("grandfather");
    for (const char* window : {"Form1", "Form2", "Form111", "Form1111"}) {
        QTest::addRow("%s, book style", window) << QString::fromLatin1(window) << false;
        QTest::addRow("%s, grandfather style", window) << QString::fromLatin1(window) << true;
    }
}

void TestTextFits::exerciseWindows()
{
    QFETCH(QString, window);
    QFETCH(bool, grandfather);
    ExerciseFrame* form = exerciseWindow(window);
    showAndActivate(form);
    if (grandfather)
        click(form->SpeedButton3);
    // The feedback and reward labels show after answers; they are seen
    // here with the rest.
    form->Label6->show();
    form->Label7->show();
    for (const QList<BoxContent>& round : contentsOf(window)) {
        for (const BoxContent& content : round)
            fill(form, content);
        expectWhole(form);
    }
    m_fixture->takeErrors();
}

void TestTextFits::otherWindows_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"Grandipeti", "OKBottomDlg1", "OKBottomDlg", "OKBottomDlg2",
                               "OKBottomDlg3", "OKBottomDlg4", "Confirmation", "ErrorBox"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

void TestTextFits::otherWindows()
{
    QFETCH(QString, window);
    const auto inModal = [](const std::function<void()>& open, const QString& answer) {
        bool seen = false;
        whenModalOpens([&](QWidget* modal) {
            if (QTest::qWaitForWindowExposed(modal))
                expectWhole(modal);
            seen = true;
            pressBoxButton(modal, answer);
        });
        open();
        QVERIFY(seen);
    };
    const auto shown = [](QWidget* form) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        expectWhole(form);
    };
    const auto none = [] {};

    showAndActivate(Grandipeti);
    if (window == QLatin1String("Grandipeti")) {
        expectWhole(Grandipeti);
    } else if (window == QLatin1String("OKBottomDlg1")) {
        showAndActivate(OKBottomDlg1);
        expectWhole(OKBottomDlg1);
    } else if (window == QLatin1String("OKBottomDlg")) {
        TOKBottomDlg dialog(none);
        shown(&dialog);
    } else if (window == QLatin1String("OKBottomDlg2")) {
        TOKBottomDlg2 dialog(none);
        shown(&dialog);
    } else if (window == QLatin1String("OKBottomDlg3")) {
        TOKBottomDlg3 dialog(none);
        shown(&dialog);
    } else if (window == QLatin1String("OKBottomDlg4")) {
        TOKBottomDlg4 dialog(none);
        shown(&dialog);
    } else if (window == QLatin1String("Confirmation")) {
        inModal([] { click(Grandipeti->Image1); }, QStringLiteral("Non"));
    } else {
        tk::setErrorReporter({});
        inModal([] { tk::runHandler([] { throw tk::cannotOpen(QStringLiteral("Mon.bmp")); }); },
                QStringLiteral("OK"));
    }
}

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
