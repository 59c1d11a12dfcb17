// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScreenSetFixture.h"

#include "support/Bytes.h"

#include "app/ScreenSet.h"
#include "letters/Pegra.h"
#include "letters/Pegra11.h"
#include "toolkit/Error.h"
#include "toolkit/Random.h"
#include "toolkit/Toolkit.h"
#include "words/Pegra111.h"
#include "words/Pegra1111.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {
// The windows find their files beside them, in the fresh directory, and
// never in the user's or the school's folders of the machine the tests run
// on. The folders named are never made.
testing::ScopedEnvironment::Values noPlacesIn(const QTemporaryDir& dir)
{
    testing::ScopedEnvironment::Values values;
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"})
        values.append({name, QFile::encodeName(dir.filePath(QStringLiteral("aucun/") + name))});
    return values;
}
} // namespace

namespace {
// The scope of the fixture alive, the test's.
QPointer<QObject> currentScope;
} // namespace

QObject* ScreenSetFixture::testScope()
{
    if (!currentScope)
        qFatal("a helper that waits for a box was used with no fixture alive");
    return currentScope;
}

ScreenSetFixture::ScreenSetFixture(bool withScreenSet) : m_places({}, noPlacesIn(m_dir))
{
    currentScope = m_scope.get();
    QApplication::setApplicationName(QStringLiteral("Grandipeti"));
    tk::setApplicationTitle(QStringLiteral("Grandipeti"));
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    tk::setErrorReporter([this](const QString& message) { errors.append(message); });
    tk::setRandomSource([this](int bound) {
        bounds.append(bound);
        if (!m_drawsForced)
            return 0;
        // A test that forced its draws and needs more than it gave would
        // otherwise go on with made-up ones, or spin on them for ever.
        if (m_draws.isEmpty())
            qFatal("the forced draws ran out: the test drew more than it forced (bound %d)", bound);
        return m_draws.takeFirst();
    });
    tk::installActivationTracker();
    if (withScreenSet)
        m_screens = std::make_unique<ScreenSet>();
}

ScreenSetFixture::~ScreenSetFixture()
{
    // A wait for a box that never opened ends with its test.
    m_scope.reset();
    m_screens.reset();
    QApplication::processEvents();
    tk::setErrorReporter({});
    tk::setRandomSource({});
    QDir::setCurrent(m_previousDir);
}

QStringList ScreenSetFixture::takeErrors()
{
    QStringList taken = errors;
    errors.clear();
    return taken;
}

void ScreenSetFixture::forceDraws(const QList<int>& draws)
{
    m_drawsForced = true;
    m_draws = draws;
}

void FixtureSuite::init()
{
    m_fixture = std::make_unique<ScreenSetFixture>();
    m_fixture->writeAllPictures();
}

void FixtureSuite::cleanup()
{
    m_fixture.reset();
}

void ScreenSetFixture::writeFile(const QString& name, const QByteArray& bytes) const
{
    testfiles::writeBytes(filePath(name), bytes);
}

void ScreenSetFixture::writeBitmap(const QString& name, const QColor& colour, QSize size) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The format is named outright, so the file's extension has no say in it.
    if (!image.save(filePath(name), "BMP"))
        qFatal("cannot write %s", qPrintable(name));
}

void ScreenSetFixture::writeAllPictures() const
{
    writeBitmap(QStringLiteral("Mon.bmp"), Qt::yellow);
    writeBitmap(QStringLiteral("Moui.bmp"), Qt::green);
    writeBitmap(QStringLiteral("Mnon.bmp"), Qt::red);
    writeBitmap(QStringLiteral("Grandioui.bmp"), Qt::cyan);
    writeBitmap(QStringLiteral("Grandinon.bmp"), Qt::magenta);
}

namespace testing {

ExerciseFrame* exerciseWindow(const QString& name)
{
    if (name == QLatin1String("Form1"))
        return Form1;
    if (name == QLatin1String("Form2"))
        return Form2;
    if (name == QLatin1String("Form111"))
        return Form111;
    return Form1111;
}

QList<int> litStars(const ExerciseFrame* window)
{
    QList<int> lit;
    for (int k = 1; k <= kTokens; ++k)
        if (!window->stars()[std::size_t(k - 1)]->isHidden())
            lit << k;
    return lit;
}

QList<int> stars(int from, int to)
{
    QList<int> numbers;
    for (int k = from; k <= to; ++k)
        numbers << k;
    return numbers;
}

QString tally(int won)
{
    return QString(won, QLatin1Char('1'));
}

QString tallyBeforeTheChampion()
{
    return tally(kTokens - 1);
}

QString fullTally()
{
    return tally(kTokens);
}

QString tokensWonSaid(int won)
{
    return won == 1 ? QStringLiteral("1 Grandipeti gagné sur %1").arg(kTokens)
                    : QStringLiteral("%1 Grandipetis gagnés sur %2").arg(won).arg(kTokens);
}

void activate(QWidget* window)
{
    window->activateWindow();
    QCoreApplication::processEvents();
}

int runEventLoopUntilExit()
{
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(5000);
    return QCoreApplication::exec();
}

void showAndActivate(tk::Form* form)
{
    form->showForm();
    // A window that is not exposed in time gives a warning only, and the activation is still
    // tried.
    if (!QTest::qWaitForWindowExposed(form))
        qWarning("window %s not exposed", qPrintable(form->objectName()));
    activate(form);
}

namespace {
// Where the pointer was last put. Qt drops a move to the point where the
// pointer already is, as no real pointer move can end where it started.
QPoint& lastPointer()
{
    static QPoint at(-1, -1);
    return at;
}
} // namespace

void hover(QWidget* widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // Qt drops a move to the point where the pointer already is.
    if (widget->mapToGlobal(at) == lastPointer())
        at.rx() += at.x() > 0 ? -1 : 1;
    lastPointer() = widget->mapToGlobal(at);
    // Through the widget's own window: moving the platform cursor would reach
    // whichever window the platform puts under it.
    QWidget* window = widget->window();
    // The move is sent to the native window, which exists once the window has been shown.
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
    QCoreApplication::processEvents();
}

void click(QWidget* widget)
{
    // Sent to the widget itself: Qt's pointer stays where the last move put
    // it, and so does lastPointer().
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        // A character such as "€" has no Latin-1 code and would be lost in toLatin1, so it travels
        // as the text of an unknown key.
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void whenModalOpens(std::function<void(QWidget* modal)> fn)
{
    auto* timer = new QTimer(ScreenSetFixture::testScope());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        fn(modal);
    });
    timer->start();
}

ModalWatcher::ModalWatcher(std::function<void(QWidget* modal)> fn)
{
    auto* timer = new QTimer;
    m_timer.reset(timer);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [this, fn] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("watched").toBool())
            return;
        // The timer goes on running, so the mark on the widget keeps later ticks from handling it
        // again. A modal object that is reused keeps its mark and is not recorded twice.
        modal->setProperty("watched", true);
        opened.append(modal->objectName());
        fn(modal);
    });
    timer->start();
}

// Destroying the timer ends the polling, whose handler uses this object.
ModalWatcher::~ModalWatcher() = default;

void pressBoxButton(QWidget* box, const QString& text)
{
    // The text is a copy, so "&Oui" matches "Oui" and the button keeps its access key.
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')) == text) {
            button->click();
            return;
        }
    qFatal("no button %s", qPrintable(text));
}

tk::Form* plainForm(std::unique_ptr<tk::Form>& form)
{
    if (!form) {
        form = std::make_unique<tk::Form>(QStringLiteral("W"), QStringLiteral("W"));
        form->resize(400, 300);
    }
    return form.get();
}

void pressRecommencer(QWidget* dialog)
{
    click(child<tk::Button>(dialog, "OKBtn"));
}

void answerChampion(QStringList* answered, std::function<void()> look)
{
    whenModalOpens([answered, look](QWidget* dialog) {
        answered->append(QString::fromLatin1(dialog->metaObject()->className()));
        if (look)
            look();
        pressRecommencer(dialog);
    });
}

} // namespace testing
