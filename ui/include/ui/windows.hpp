// The program's five windows, the pages among them, and the registry that gives each window at
// most one instance.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "core/catalogue.hpp"

namespace velquira::ui {

// Each window by its role. Its layout name and, for a page, its page number are in windowTable.
enum class Window { Main, Page1, Page2, Page3, Signs };

// One row per window, in the enumeration's order: the layout's name for it, which is its object
// name, and the questionnaire page it shows (0: it is no page). Adding a page is adding its row.
struct WindowRow {
    Window window;
    const char* layoutName;
    int page;
};
inline constexpr std::array<WindowRow, 5> windowTable{{
    {Window::Main, "Form1", 0},
    {Window::Page1, "Form2", 1},
    {Window::Page2, "Form3", 2},
    {Window::Page3, "Form4", 3},
    {Window::Signs, "Form5", 0},
}};

inline constexpr std::array<Window, windowTable.size()> allWindows = [] {
    std::array<Window, windowTable.size()> windows{};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i] = windowTable[i].window;
    }
    return windows;
}();

// The layout's name of the window: "Form1" for the main window, "Form2" .. "Form4" for the
// pages, "Form5" for the signs.
QString windowName(Window window);

// The window of questionnaire page 1..pageCount, and the page a window shows: the one mapping
// between them, read from windowTable. A window that is no page has no page number; a page out of
// range has no window.
std::optional<Window> pageWindow(int page);
std::optional<int> pageNumber(Window window);

// The page windows in page order.
inline constexpr std::array<Window, pageCount> pageWindows = [] {
    std::array<Window, pageCount> pages{};
    for (const WindowRow& row : windowTable) {
        if (row.page >= 1 && row.page <= pageCount) {
            pages[static_cast<std::size_t>(row.page - 1)] = row.window;
        }
    }
    return pages;
}();

// Each window has at most one instance, created on first use. Destroying hides the window, forgets
// it and deletes it once control is back in the event loop, so a window may destroy itself from
// one of its own handlers. The close box destroys that window alone. When the last instance is
// destroyed (a hidden window still counts as existing) the registry reports allDestroyed().
class WindowRegistry : public QObject {
    Q_OBJECT
  public:
    using Factory = std::function<QWidget*(Window)>;

    explicit WindowRegistry(Factory factory, QObject* parent = nullptr);
    ~WindowRegistry() override;

    QWidget* instance(Window window);        // creates it when there is none
    QWidget* existing(Window window) const;  // nullptr when there is none
    bool exists(Window window) const { return existing(window) != nullptr; }
    bool isVisible(Window window) const;
    bool anyExists() const;

    // Modeless, to the front. The first time an instance is shown it is centred, frame included,
    // on the screen that holds the main window, or with the main window hidden on the screen of
    // the active window; shown again, it stays where it was left.
    void show(Window window);
    void hide(Window window);
    // Nothing to do when there is no instance: creating one only to destroy it shows nothing.
    void destroy(Window window);

  signals:
    void created(velquira::ui::Window window);
    void destroyedByCloseBox(velquira::ui::Window window);
    void allDestroyed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Slot {
        QPointer<QWidget> window;
        bool shownBefore = false;
        bool centredWithoutFrame = false;  // centred before the window manager gave it a frame
        QPointer<QScreen> screen;          // the one it was centred on
    };
    Slot* slot(Window window);
    QScreen* screenInUse() const;
    const Slot* slot(Window window) const;

    Factory factory_;
    std::array<Slot, allWindows.size()> slots_;
    QList<QPointer<QWidget>> dying_;  // destroyed, awaiting deletion
};

}  // namespace velquira::ui
