#include "board/MenuTree.h"

#include <QMenu>
#include <QMenuBar>

void Form1::BuildMenus()
{
    // A submenu is an entry followed by a deeper one; the rest are commands.
    std::array<QMenu*, 4> open{};
    for (std::size_t i = 0; i < Menu_Tree.size(); ++i) {
        const MenuEntry& entry = Menu_Tree[i];
        const QString caption = QString::fromUtf8(entry.caption);
        const bool submenu = i + 1 < Menu_Tree.size() && Menu_Tree[i + 1].depth > entry.depth;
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
        action->setObjectName(QString::fromLatin1(entry.name));
        menu_items_.push_back(std::make_unique<MenuItem>(action));
        this->*entry.item = menu_items_.back().get();
    }

    One_New->OnClick = [this] { One_New_Click(); };
    Two_New->OnClick = [this] { Two_New_Click(); };
    Three_New->OnClick = [this] { Three_New_Click(); };
    One->OnClick = [this] { One_Click(); };
    Two->OnClick = [this] { Two_Click(); };
    Three->OnClick = [this] { Three_Click(); };
    Name_G->OnClick = [this] { Name_G_Click(); };
    Exit->OnClick = [this] { Exit_Click(); };
    Sounds->OnClick = [this] { Sounds_Click(); };
    Music->OnClick = [this] { Music_Click(); };
    Rules->OnClick = [this] { Rules_Click(); };
    Autors->OnClick = [this] { Autors_Click(); };
}
