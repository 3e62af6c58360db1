#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace orvalis {

// What follows an item of a print statement.
enum class Separateur {
    Aucun,        // last item: the statement ends the line
    PointVirgule, // ";": the next item follows at once
    Virgule,      // ",": the next item starts at the next print zone
};

// An empty value, never assigned: it prints as nothing.
struct Vide
{
};

// One item of a print statement: a text, a number or an empty value, with the
// separator written after it.
struct Element
{
    std::variant<Vide, QString, double> valeur;
    Separateur apres = Separateur::Aucun;

    Element(const QString &texte, Separateur sep = Separateur::Aucun) : valeur(texte), apres(sep) {}
    Element(double nombre, Separateur sep = Separateur::Aucun) : valeur(nombre), apres(sep) {}
    Element(int nombre, Separateur sep = Separateur::Aucun) : valeur(double(nombre)), apres(sep) {}
    Element(std::optional<double> nombre, Separateur sep = Separateur::Aucun)
        : valeur(nombre ? decltype(valeur)(*nombre) : decltype(valeur)(Vide{})), apres(sep) {}
    Element(Vide, Separateur sep = Separateur::Aucun) : valeur(Vide{}), apres(sep) {}
};

// A print statement; an empty one only moves to the next line.
using Instruction = QList<Element>;

// A number in decimal, "." as the point, no decimal part when it is whole.
QString chiffres(double nombre);

// "number text": a blank before a number that is not negative ("3" -> " 3").
QString texteNombre(double nombre);

// "printed number": as the number text, followed by a blank (" 3 ", "-3 ").
QString nombreImprime(double nombre);

// The text an item puts on the surface.
QString texteElement(const Element &element);

} // namespace orvalis
