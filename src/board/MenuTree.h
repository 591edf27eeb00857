/*
 * Lists the menu bar's 17 entries in display order, each with its depth, object name, caption and
 * the Form1 member that receives the built item. BuildMenus nests entries by these depths, so each
 * entry must come directly after its parent or an earlier sibling.
 */
#pragma once

#include "board/Form1.h"

#include <array>

// The menu bar as data: depth in the tree (1 top), name, caption, and the member that holds it.
struct MenuEntry {
    int depth;
    const char* name;
    const char* caption;
    // A pointer to member: BuildMenus stores the created MenuItem into this field of the window.
    MenuItem* Form1::*item;
};

// An entry is a submenu exactly when the entry after it is deeper.
inline const std::array<MenuEntry, 17> kMenuTree{{
    {1, "Game", "Гра", &Form1::Game},
    {2, "New", "Нова", &Form1::New},
    {3, "One_New", "Одна карта", &Form1::One_New},
    {3, "Two_New", "Дві карти", &Form1::Two_New},
    {3, "Three_New", "Три карти", &Form1::Three_New},
    {2, "Hot_Ten", "Гаряча десятка", &Form1::Hot_Ten},
    {3, "One", "Одна карта", &Form1::One},
    {3, "Two", "Дві карти", &Form1::Two},
    {3, "Three", "Три карти", &Form1::Three},
    {2, "Name_G", "Ім'я гравця", &Form1::Name_G},
    {2, "Exit", "Вийти", &Form1::Exit},
    {1, "Options", "Опції", &Form1::Options},
    {2, "Sounds", "Звуки", &Form1::Sounds},
    {2, "Music", "Музика", &Form1::Music},
    {1, "About", "Про гру", &Form1::About},
    {2, "Rules", "Правила", &Form1::Rules},
    {2, "Autors", "Розробники", &Form1::Autors},
}};
