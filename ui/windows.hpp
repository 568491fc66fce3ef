// The five window kinds and the registry that gives each at most one instance.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace velquira::ui {

enum class FormKind { Form1 = 1, Form2, Form3, Form4, Form5 };

inline constexpr std::array<FormKind, 5> allFormKinds{
    FormKind::Form1, FormKind::Form2, FormKind::Form3, FormKind::Form4, FormKind::Form5};

// "Form1" .. "Form5"; also the object name of the window.
QString formName(FormKind kind);

// Each kind has at most one instance, created on first use. Destroying hides the window, forgets
// it and deletes it once control is back in the event loop, so a window may destroy itself from
// one of its own handlers. The close box destroys that window alone. When the last instance is
// destroyed (a hidden window still counts as existing) the registry reports allDestroyed().
class WindowRegistry : public QObject {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*(FormKind)>;

    explicit WindowRegistry(Factory factory, QObject* parent = nullptr);
    ~WindowRegistry() override;

    QWidget* instance(FormKind kind);        // creates it when there is none
    QWidget* existing(FormKind kind) const;  // nullptr when there is none
    bool exists(FormKind kind) const { return existing(kind) != nullptr; }
    bool isVisible(FormKind kind) const;
    bool anyExists() const;

    // Modeless, to the front; centred on the screen the first time an instance is shown.
    void show(FormKind kind);
    void hide(FormKind kind);
    // Nothing to do when there is no instance: creating one only to destroy it shows nothing.
    void destroy(FormKind kind);

  signals:
    void created(velquira::ui::FormKind kind);
    void destroyedByCloseBox(velquira::ui::FormKind kind);
    void allDestroyed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Slot {
        QPointer<QWidget> window;
        bool shownBefore = false;
    };
    Slot& slot(FormKind kind);
    const Slot& slot(FormKind kind) const;

    Factory factory_;
    std::array<Slot, 5> slots_;
    QList<QPointer<QWidget>> dying_;  // destroyed, awaiting deletion
};

}  // namespace velquira::ui
