#include "ProgresEleve.h"

#include "ExportCsv.h"
#include "TexteAffichable.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

DonneesCourbe progresEleve(const std::optional<QString> &eleve, QList<Enregistrement> lignes)
{
    DonneesCourbe d;
    if (!eleve) {
        d.titre = u"Choisissez un élève pour voir ses progrès."_s;
        return d;
    }
    d.titre = u"Progrès de %1"_s.arg(ligneAffichable(*eleve));
    d.eleveChoisi = true;
    trierParDate(lignes);
    for (const Enregistrement &e : std::as_const(lignes)) {
        const qreal x = qreal(e.debut().toMSecsSinceEpoch());
        d.reussite.append({x, qreal(e.reussite)});
        if (const std::optional<int> mpm = e.motsParMinute()) {
            d.vitesse.append({x, qreal(*mpm)});
            d.maxVitesse = std::max(d.maxVitesse, *mpm);
        }
    }
    if (!lignes.isEmpty()) {
        // A single day still gets a width.
        d.debut = lignes.constFirst().debut().addSecs(-3600);
        d.fin = lignes.constLast().debut().addSecs(3600);
    }
    return d;
}

} // namespace orvalis
