/*
 * Turns a font into its family name and back; policeNommee searches with nomPolice, so the two
 * cannot disagree.
 */
#include "Adaptation.h"

using namespace Qt::StringLiterals;

namespace orvalis {

QString nomPolice(Police police)
{
    switch (police) {
    case Police::Fenetre: return u"Comic Sans MS"_s;
    case Police::Andika: return u"Andika"_s;
    case Police::OpenDyslexic: return u"OpenDyslexic"_s;
    case Police::LiberationSans: return u"Liberation Sans"_s;
    }
    Q_UNREACHABLE();
}

std::optional<Police> policeNommee(const QString &nom)
{
    // Case and outer blanks do not count: " andika " gives Police::Andika.
    for (Police police : toutesLesPolices)
        if (nomPolice(police).compare(nom.trimmed(), Qt::CaseInsensitive) == 0)
            return police;
    return std::nullopt;
}

} // namespace orvalis
