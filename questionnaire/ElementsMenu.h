#pragma once

#include <QStringView>
#include <QtCore/qnamespace.h>

#include <array>
#include <cstddef>

namespace orvalis {

class OperationsFenetre;

// The menu items, in the order the menu bar shows them. moc reads this
// header too, through the window's, and takes no accented letter in an
// enumerator; it needs nothing of this one.
#ifndef Q_MOC_RUN
enum class ElementMenu { open, edite, save, questionnaire, carnet, quit, imprésultats, Aide, resolution, Manuel, vers, adaptations };
#endif

// The menus of the menu bar, from left to right.
enum class Menu { file, imprimer, help };

// Who a menu item is for. Each of the teacher's doors checks her rights
// again: a menu item only says what the user may try.
enum class Destinataire {
    tous,          // everyone
    tuteurActif,   // shown to everyone, greyed but for the teacher
    tuteurSeul,    // shown to the teacher only
};

struct DescriptionMenu
{
    Menu menu;
    QStringView nom;     // the menu's object name
    QStringView legende; // "&" marks the access letter
};

struct DescriptionElement
{
    ElementMenu element;
    Menu menu;
    QStringView nom;      // the action's object name
    QStringView legende;  // "&" marks the access letter
    Qt::Key raccourci;    // none when 0
    Destinataire pour;
};

inline constexpr std::array<DescriptionMenu, 3> menusBarre{{
    {Menu::file, u"file", u"&Fichier"},
    {Menu::imprimer, u"imprimer", u"&Imprimer"},
    {Menu::help, u"help", u"?"},
}};

// Every menu item, one row each in the order of ElementMenu, which is the
// order of the menus.
inline constexpr std::array<DescriptionElement, 12> elementsMenu{{
    {ElementMenu::open, Menu::file, u"open", u"&Ouvrir", Qt::Key_F1, Destinataire::tous},
    {ElementMenu::edite, Menu::file, u"edite", u"&Parcourir, éditer", Qt::Key(0), Destinataire::tuteurActif},
    {ElementMenu::save, Menu::file, u"save", u"&Sauver", Qt::Key(0), Destinataire::tuteurActif},
    {ElementMenu::questionnaire, Menu::file, u"questionnaire", u"É&diter le questionnaire...", Qt::Key(0),
     Destinataire::tuteurSeul},
    {ElementMenu::carnet, Menu::file, u"carnet", u"Carnet de la &classe...", Qt::Key(0), Destinataire::tuteurSeul},
    {ElementMenu::quit, Menu::file, u"quit", u"&Quitter", Qt::Key_F12, Destinataire::tous},
    {ElementMenu::imprésultats, Menu::imprimer, u"imprésultats", u"Résultats", Qt::Key(0), Destinataire::tous},
    {ElementMenu::Aide, Menu::help, u"Aide", u"&Aide", Qt::Key(0), Destinataire::tous},
    {ElementMenu::resolution, Menu::help, u"resolution", u"&Résolution d'écran", Qt::Key(0), Destinataire::tous},
    {ElementMenu::Manuel, Menu::help, u"Manuel", u"&Manuel", Qt::Key(0), Destinataire::tous},
    {ElementMenu::vers, Menu::help, u"vers", u"A &propos de...", Qt::Key(0), Destinataire::tous},
    {ElementMenu::adaptations, Menu::help, u"adaptations", u"A&daptations des élèves...", Qt::Key(0),
     Destinataire::tuteurSeul},
}};

constexpr const DescriptionElement &descriptionDe(ElementMenu element)
{
    return elementsMenu[std::size_t(element)];
}

namespace detail {
constexpr bool dansLOrdre()
{
    for (std::size_t n = 0; n < elementsMenu.size(); ++n)
        if (elementsMenu[n].element != ElementMenu(n))
            return false;
    for (std::size_t n = 0; n < menusBarre.size(); ++n)
        if (menusBarre[n].menu != Menu(n))
            return false;
    return true;
}
} // namespace detail
static_assert(detail::dansLOrdre(), "one row per element, in the order of the enum");

// A new sign-in: the teacher's items follow her rights, the others stay as
// they are (imprésultats follows the questionnaire, not the user).
void droitsDesMenus(OperationsFenetre &fenetre, bool tuteur);

} // namespace orvalis
