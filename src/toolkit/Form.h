// A top-level window of the program.
// - Closing it hides it with its widgets untouched; closing the main form
//   ends the program.
// - onActivate runs when it becomes the program's active window after
//   another of the program's own non-modal forms was active. Modal forms and
//   message boxes never count: their closing hands the focus back without a
//   new activation.
// - showModal() runs a modal loop until a modal result is set or the form is
//   closed.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QEventLoop;

namespace tk {

class Form : public QWidget {
    Q_OBJECT
public:
    static constexpr int ModalOk = 1;
    static constexpr int ModalCancel = 2;

    Form(const QString& instanceName, const QString& caption, QWidget* parent = nullptr);
    ~Form() override;

    // The first form made main ends the program when it closes.
    static void setMainForm(Form* form);
    static Form* mainForm();

    // Non-modal show: visible and in front; on a visible form only the raise.
    void showForm();

    // No system menu, no minimise, maximise or close button.
    void setNoBorderIcons();
    // A fixed-size dialog frame of the given client size, no title-bar buttons.
    void setFixedDialogFrame(const QSize& clientSize);
    // The same frame with a close box in its title bar (an ordinary close).
    void setFixedDialogFrameWithCloseBox(const QSize& clientSize);
    // Places the form in the centre of the screen.
    void centreOnScreen();
    // Colour of the form's surface.
    void setColour(const QColor& colour);

    int showModal();
    bool isModalRunning() const { return m_loop != nullptr; }
    void setModalResult(int result);
    int modalResult() const { return m_modalResult; }

    std::function<void()> onActivate;
    std::function<void()> onMouseMove;

    // Runs onActivate as the activation of the window would (tests, tracker).
    void runActivate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QEventLoop* m_loop = nullptr;
    int m_modalResult = 0;
};

// Installs the application-wide watcher that runs the forms' activation
// handlers. Called once at start-up (and by the test fixture).
void installActivationTracker();
// Forgets which form was active last (a fresh screen set).
void resetActivationTracker();

// Creates a form for one modal showing and destroys it however it ends.
template <class T, class... Args> int showModalOnce(Args&&... args)
{
    T dialog(std::forward<Args>(args)...);
    return dialog.showModal();
}

} // namespace tk
