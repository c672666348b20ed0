/*
 * Builds the title window's menus and connects their items to the window's slots or to stored
 * preferences. The constructor adds the exercise menus, the extras and the quit item in the order
 * they stand in the bar, then makes the level popup apart from it. A level choice goes from the
 * extras item to the window, which shows the popup, and from a popup item to one of the window's
 * Choose slots; CheckLevel sets the marks. Menus and items belong to Qt parents, so the pointers
 * kept here own nothing.
 */
#include "ui/TitleMenu.h"

#include "core/exercise/ExerciseKind.h"
#include "ui/Preferences.h"
#include "ui/ReadAloud.h"
#include "ui/TitleWindow.h"
#include "ui/UiTools.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

#include <string>

namespace kommaflink {

namespace {

// The owner deletes the menu. Adding a menu to a bar or another menu does not transfer ownership,
// so the parent has to be given here, and the caller still has to add it.
QMenu* NewMenu(QWidget* owner, const QString& name, std::string_view caption) {
    auto* menu = new QMenu(ToQt(caption), owner);
    menu->setObjectName(name);
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, std::string_view caption) {
    QAction* action = menu->addAction(ToQt(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// "&Große Schrift" and "&Schmuckschrift für das Lob", the account's choices for the next runs. The
// decorative font is off while large print is on, and its item then shows that. The choices are
// read when the menu opens, not at start.
void AddReadingItems(QMenu* menu) {
    QAction* large = AddItem(menu, "GrosseSchrift", "&Große Schrift");
    large->setCheckable(true);
    QAction* decorative = AddItem(menu, "Schmuckschrift", "&Schmuckschrift für das Lob");
    decorative->setCheckable(true);
    const auto showChoices = [large, decorative] {
        // Without the blockers setChecked would emit toggled and the handlers below would run.
        // With large print on, the decorative item's unchecked state would then be stored as the
        // account's choice, and switching large print off could not bring the old one back.
        const QSignalBlocker quietLarge(large);
        const QSignalBlocker quietDecorative(decorative);
        large->setChecked(LargePrint());
        decorative->setChecked(DecorativePraise());
        decorative->setEnabled(!LargePrint());
    };
    QObject::connect(menu, &QMenu::aboutToShow, large, showChoices);
    QObject::connect(large, &QAction::toggled, large, [showChoices](bool on) {
        // Stored first, because showChoices asks LargePrint() again to set both items.
        SetPreference(LargePrintKey, on);
        showChoices();
    });
    QObject::connect(decorative, &QAction::toggled, decorative,
                     [](bool on) { SetPreference(DecorativePraiseKey, on); });
}

} // namespace

TitleMenu::TitleMenu(TitleWindow& window) : window_(window) {
    QMenuBar* bar = window_.menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));
    BuildExerciseMenus(bar);
    BuildExtrasMenu(bar);
    QAction* quit = bar->addAction(QStringLiteral("&Ende"));
    quit->setObjectName(QStringLiteral("quitAction"));
    QObject::connect(quit, &QAction::triggered, &window_, &TitleWindow::Quit);
    BuildLevelPopup();
}

void TitleMenu::BuildExerciseMenus(QMenuBar* bar) {
    // The exercise menus come from the table of exercise kinds, in its order.
    std::string_view menuCaption;
    std::string_view subMenuCaption;
    QMenu* menu = nullptr;
    QMenu* subMenu = nullptr;
    for (const ExerciseKindRow& kind : ExerciseKinds) {
        // A change of caption starts a new menu, so the rows of one menu must stand together in
        // the table: captions A, B, A would make two menus A.
        if (menu == nullptr || kind.Menu != menuCaption) {
            menuCaption = kind.Menu;
            // Forgets the submenu too; otherwise a first row with the same submenu caption would
            // land in the previous menu's submenu.
            subMenuCaption = {};
            subMenu = nullptr;
            // The object name is the caption without its mnemonic sign and with a 1 behind it:
            // "&Abc" gives "Abc1".
            menu = NewMenu(bar, ToQt(kind.Menu).remove(QChar('&')) + QLatin1Char('1'), kind.Menu);
            bar->addMenu(menu);
            if (kind.Menu == MenuBasics) {
                QAction* heading = menu->addAction(ToQt(NumberLineHeadingCaption)); // starts nothing
                heading->setObjectName(ToQt(NumberLineHeadingName));
            }
        }
        QMenu* target = menu;
        if (!kind.SubMenu.empty()) {
            // A plain item in between does not end a submenu: a later row with the same caption
            // still goes into it.
            if (subMenu == nullptr || kind.SubMenu != subMenuCaption) {
                subMenuCaption = kind.SubMenu;
                // Counts only for the row that opens the submenu; in further rows of that submenu
                // SeparatorBefore has no effect.
                if (kind.SeparatorBefore) {
                    menu->addSeparator();
                }
                subMenu =
                    NewMenu(menu, kind.SubMenu == SubMenuRounding ? ToQt(SubMenuRoundingName) : QString(),
                            kind.SubMenu);
                menu->addMenu(subMenu);
            }
            target = subMenu;
        } else if (kind.SeparatorBefore) {
            menu->addSeparator();
        }
        QAction* action = target->addAction(ToQt(kind.Caption));
        action->setObjectName(ToQt(kind.ItemName));
        if (!kind.Shortcut.empty()) {
            action->setShortcut(QKeySequence(ToQt(kind.Shortcut)));
        }
        TitleWindow* window = &window_;
        // The lambda holds a reference to the table row, not a copy, so the table must outlive the
        // item. It takes the window pointer instead of this and so does not depend on the
        // TitleMenu object.
        QObject::connect(action, &QAction::triggered, window,
                         [window, &kind] { window->StartExercise(std::string(kind.Title), kind.Kind); });
    }
}

void TitleMenu::BuildExtrasMenu(QMenuBar* bar) {
    QMenu* extras = NewMenu(bar, QStringLiteral("Verschiedenes1"), "E&xtras");
    QObject::connect(AddItem(extras, "AufgabenLevel1", "&Aufgaben-Level"), &QAction::triggered, &window_,
                     &TitleWindow::ShowLevelPopup);
    negativeNumbersItem_ = AddItem(extras, "NegativeZahlen", "&Negative Zahlen");
    negativeNumbersItem_->setCheckable(true);
    // Connected to triggered, not toggled, so that setting the mark from code does not call the
    // slot.
    QObject::connect(negativeNumbersItem_, &QAction::triggered, &window_,
                     &TitleWindow::ToggleNegativeNumbers);
    AddReadAloudItem(extras);
    AddReadingItems(extras);
    extras->addSeparator();
    QObject::connect(AddItem(extras, "Info1", "&Info"), &QAction::triggered, &window_,
                     &TitleWindow::ShowInfo);
    QObject::connect(AddItem(extras, "Ueben", "&Tipps zum Üben"), &QAction::triggered, &window_,
                     &TitleWindow::ShowTips);
    showLogItem_ = AddItem(extras, "Protokoll", "&Protokoll ansehen");
    QObject::connect(showLogItem_, &QAction::triggered, &window_, &TitleWindow::ShowLog);
    extras->addSeparator();
    QObject::connect(AddItem(extras, "Arbeitsblatt", "Arbeits&blatt erstellen …"), &QAction::triggered,
                     &window_, &TitleWindow::ShowWorksheetDialog);
    bar->addMenu(extras);
}

void TitleMenu::BuildLevelPopup() {
    levelPopup_ = new QMenu(&window_);
    levelPopup_->setObjectName(QStringLiteral("levelPopup"));
    // No exclusive action group: it would draw radio dots. CheckLevel keeps exactly one item checked.
    struct LevelItem {
        const char* name;
        void (TitleWindow::*handler)();
    };
    // The order ties three things together: entry i takes LevelItemCaptions[i] and stands for
    // level i + 1, so "Profi" at index 2 is level 3.
    static constexpr LevelItem levels[] = {
        {"Anfaenger", &TitleWindow::ChooseBeginner},
        {"Fortgeschrittener", &TitleWindow::ChooseAdvanced},
        {"Profi", &TitleWindow::ChooseProfessional},
        {"Experte", &TitleWindow::ChooseExpert},
    };
    for (size_t i = 0; i < levelItems_.size(); ++i) {
        QAction* action = AddItem(levelPopup_, levels[i].name, LevelItemCaptions[i]);
        action->setCheckable(true);
        // Qt flips the clicked item's own mark before it sends triggered, so a click on the
        // current level clears its mark until CheckLevel sets it again.
        QObject::connect(action, &QAction::triggered, &window_, levels[i].handler);
        levelItems_[i] = action;
    }
}

void TitleMenu::CheckLevel(int32_t level) {
    for (size_t i = 0; i < levelItems_.size(); ++i) {
        // Level 3 checks index 2 and clears the others; a level outside 1 … 4 clears all four.
        // setChecked does not send triggered, so no Choose slot runs from here.
        levelItems_[i]->setChecked(static_cast<int32_t>(i) + 1 == level);
    }
}

} // namespace kommaflink
