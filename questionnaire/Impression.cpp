/*
 * Turns the values of a print statement into text, numbers gaining their blanks step by step from
 * chiffres to nombreImprime.
 */
#include "Impression.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

QString chiffres(double nombre)
{
    // The bound keeps infinity and values too large for long long out of the cast; NaN fails the
    // equality.
    if (nombre == std::trunc(nombre) && std::abs(nombre) < 1e15)
        return QString::number(static_cast<long long>(nombre));
    return QString::number(nombre, 'g', 15);
}

QString texteNombre(double nombre)
{
    return nombre < 0 ? chiffres(nombre) : u' ' + chiffres(nombre);
}

QString nombreImprime(double nombre)
{
    return texteNombre(nombre) + u' ';
}

QString texteElement(const Element &element)
{
    if (const auto *texte = std::get_if<QString>(&element.valeur))
        return *texte;
    if (const auto *nombre = std::get_if<double>(&element.valeur))
        return nombreImprime(*nombre);
    return {};
}

} // namespace orvalis
