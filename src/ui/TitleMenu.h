#pragma once
// The title window's menu bar: one menu per group of the exercise kind table, "E&xtras" and "&Ende",
// and the level popup that "Aufgaben-Level" opens. Its items call the title window's slots.

#include <QtGlobal>

#include <array>
#include <cstdint>

class QAction;
class QMenu;
class QMenuBar;

namespace kommaflink {

class TitleWindow;

class TitleMenu {
public:
    // Fills the window's menu bar and makes the level popup, both owned by the window.
    explicit TitleMenu(TitleWindow& window);
    Q_DISABLE_COPY_MOVE(TitleMenu)
    ~TitleMenu() = default;

    QMenu* LevelPopup() const { return levelPopup_; }
    // level is 1 … 4.
    QAction* LevelItem(int32_t level) const { return levelItems_[static_cast<size_t>(level - 1)]; }
    // Exactly the item of level gets the check mark.
    void CheckLevel(int32_t level);
    QAction* NegativeNumbersItem() const { return negativeNumbersItem_; }
    QAction* ShowLogItem() const { return showLogItem_; }

private:
    void BuildExerciseMenus(QMenuBar* bar);
    void BuildExtrasMenu(QMenuBar* bar);
    void BuildLevelPopup();

    TitleWindow& window_;
    QMenu* levelPopup_ = nullptr;
    std::array<QAction*, 4> levelItems_{}; // Anfaenger, Fortgeschrittener, Profi, Experte
    QAction* negativeNumbersItem_ = nullptr;
    QAction* showLogItem_ = nullptr;
};

} // namespace kommaflink
