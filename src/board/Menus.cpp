/*
 * Builds the menu bar from kMenuTree and records each item both in menu_items_ and in its Form1
 * member. It then binds keys and click handlers. ShowLevelKey later moves F2 to the New item of
 * the current level.
 */
#include "board/MenuTree.h"

#include <QMenu>
#include <QMenuBar>

void Form1::BuildMenus()
{
    // A submenu is an entry followed by a deeper one; the rest are commands.
    std::array<QMenu*, 4> open{};
    // open[d] holds the menu opened last at depth d. An entry of depth d above 1 goes into open[d
    // - 1], and a top-level submenu goes into the menu bar.
    for (std::size_t i = 0; i < kMenuTree.size(); ++i) {
        const MenuEntry& entry = kMenuTree[i];
        const QString caption = QString::fromUtf8(entry.caption);
        // Example: Game (depth 1) is followed by New (depth 2), so Game opens a menu. One_New (3)
        // is followed by Two_New (3), so One_New becomes a command in New's menu.
        const bool submenu = i + 1 < kMenuTree.size() && kMenuTree[i + 1].depth > entry.depth;
        QAction* action = nullptr;
        if (submenu) {
            QMenu* menu = entry.depth == 1
                              ? menuBar()->addMenu(caption)
                              : open[static_cast<std::size_t>(entry.depth - 1)]->addMenu(caption);
            open[static_cast<std::size_t>(entry.depth)] = menu;
            action = menu->menuAction();
        } else {
            action = open[static_cast<std::size_t>(entry.depth - 1)]->addAction(caption);
        }
        // The name and the member pointer are set for submenus and commands alike, so after the
        // loop every member listed in kMenuTree points at its item.
        action->setObjectName(QString::fromLatin1(entry.name));
        menu_items_.push_back(std::make_unique<MenuItem>(action));
        this->*entry.item = menu_items_.back().get();
    }

    // Keys as desktop games have them; F2, a new deal at the current level, goes to that
    // level's New item with every deal.
    Rules->SetShortcut(QKeySequence(Qt::Key_F1));
    Exit->SetShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // Only commands get a handler; Game, New, Hot_Ten, Options and About just open their menus.
    One_New->on_click = [this] { One_New_Click(); };
    Two_New->on_click = [this] { Two_New_Click(); };
    Three_New->on_click = [this] { Three_New_Click(); };
    One->on_click = [this] { One_Click(); };
    Two->on_click = [this] { Two_Click(); };
    Three->on_click = [this] { Three_Click(); };
    Name_G->on_click = [this] { Name_G_Click(); };
    Exit->on_click = [this] { Exit_Click(); };
    Sounds->on_click = [this] { Sounds_Click(); };
    Music->on_click = [this] { Music_Click(); };
    Rules->on_click = [this] { Rules_Click(); };
    Autors->on_click = [this] { Autors_Click(); };
}

// Runs with every deal. Example: at Level 2, Two_New carries F2 while One_New and Three_New get an
// empty key sequence.
void Form1::ShowLevelKey()
{
    MenuItem* items[] = {One_New, Two_New, Three_New};
    for (int level = 1; level <= 3; ++level)
        items[level - 1]->SetShortcut(level == Level ? QKeySequence(Qt::Key_F2) : QKeySequence());
}
